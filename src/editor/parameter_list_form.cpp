// The list form of the parameter entry: one field per value of a catalogue type.
#include <string>

#include "editor/entry_rules.h"
#include "editor/parameter_dialog.h"
#include "model/catalogue.h"
#include "platform/console.h"
#include "ui/key_reader.h"
#include "ui/message_file.h"
#include "ui/number_text.h"
#include "ui/sounds.h"

namespace trox {
namespace {

std::string fieldValueText(const Dialog& d, int field) {
  const float v = d.values[field - 1];
  if (d.type == 1 || d.type == 52) {
    std::string text = std::to_string(roundedValue(v));
    return std::string(12 - std::min<std::size_t>(12, text.size()), ' ') + text;
  }
  return formatNumber(v);
}

void drawField(const Dialog& d, int field, bool current) {
  const int row = 17 + field;
  putText(21, row, fitted(libraryText(d.record.captions[field - 1]), 23), white, blue);
  putText(44, row, "=", white, blue);
  const std::string value = current && d.isTyped ? fitted(d.typed, 12) : fieldValueText(d, field);
  putText(45, row, value, current ? yellow : white, current ? black : blue);
}

// Takes over the typed text of the current field; false when it is not a number.
bool takeOverField(Dialog& d) {
  if (!d.isTyped) return true;
  float v = 0;
  if (parseTypedNumber(d.typed, v)) {
    d.values[d.field - 1] = v;
    d.typed.clear();
    d.isTyped = false;
    return true;
  }
  d.typed.clear();
  d.isTyped = false;
  notANumberBox(d);
  return false;
}

bool validate(Dialog& d) {
  EntryCheck failed[4];
  const int count = checkEntryValues(d.type, d.values, failed);
  for (int i = 0; i < count; ++i) {
    messageBox(failed[i].records);
    drawField(d, d.field, false);
    d.field = failed[i].field;
  }
  if (count == 0) return true;
  clearCells(20, 5, 62, 10, blue);
  writeDescription(d);
  return false;
}

}  // namespace

ListResult listForm(Dialog& d) {
  if (d.type == 40 || d.type == 41) d.count = 0;
  if (d.count == 0) {
    for (;;) {
      uint8_t ch;
      const EntryKey key = readEntryKey(ch);
      if (key == entryEsc) {
        d.done = true;
        d.changed = false;
        return ListResult::cancelled;
      }
      if (key != entryEnter && key != entryF10) continue;
      if (placementRefused(d)) return ListResult::cancelled;
      if (d.type == 40 || d.type == 41) {
        d.count = 1;
        d.values[0] = d.type == 40 ? runningMinStart : runningMaxStart;
      }
      return ListResult::accepted;
    }
  }
  for (int f = 1; f <= d.count; ++f) drawField(d, f, false);
  d.field = 1;
  for (;;) {
    d.typed.clear();
    d.isTyped = false;
    drawField(d, d.field, true);
    for (;;) {
      uint8_t ch;
      const EntryKey key = readEntryKey(ch);
      if (key == entryUp || key == entryDown) {
        takeOverField(d);
        drawField(d, d.field, false);
        if (key == entryUp)
          d.field = d.field <= 1 ? d.count : d.field - 1;
        else
          d.field = d.field >= d.count ? 1 : d.field + 1;
        break;
      }
      if (key == entryTyped) {
        typeCharacter(d, ch);
        if (d.done) return ListResult::cancelled;
        drawField(d, d.field, true);
        continue;
      }
      if (key == entryBackspace || key == entryDel) {
        if (!d.typed.empty()) d.typed.pop_back();
        drawField(d, d.field, true);
        continue;
      }
      if (key == entryEsc) {
        d.done = true;
        d.changed = false;
        return ListResult::cancelled;
      }
      if (key == entryEnter || key == entryF10) {
        if (placementRefused(d)) return ListResult::cancelled;
        if (!takeOverField(d) || !validate(d)) break;
        return ListResult::accepted;
      }
    }
  }
}

}  // namespace trox

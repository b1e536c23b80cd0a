// The frequency range dialogue: a double box of four fields. The current field is shown
// inverted; the first character typed into a field clears it and its partner in the same
// column, since typing one unit makes the other one follow.
#include "freq/screen/frequency_dialog.h"

#include <cmath>
#include <string>

#include "freq/command_language.h"
#include "freq/screen/plot_drawing.h"
#include "freq/screen/typed_key.h"
#include "model/key_code.h"
#include "platform/graphics.h"
#include "session/program_engine.h"
#include "ui/clear_area.h"
#include "ui/cp866_text.h"
#include "ui/error_report.h"
#include "ui/glyph_text.h"
#include "ui/number_text.h"
#include "ui/saved_image.h"
#include "ui/screen_state.h"
#include "ui/sounds.h"

namespace trox {
namespace {

constexpr int boxX1 = 150, boxY1 = 120, boxX2 = 490, boxY2 = 180;
// Field positions are relative to the box's inside corner.
constexpr int insideX = 156, insideY = 123;
constexpr int columnX[3] = {0, 44, 196};
constexpr int rowY[3] = {0, 17, 41};
constexpr int fieldWidth = 98, fieldHeight = 8;
// Characters a field takes: its width, less the typed text's 2-pixel indent.
constexpr size_t fieldChars = (fieldWidth - 2) / 8;

struct Field {
  int row = 1, column = 1;
};

int fieldLeft(Field f) { return insideX + columnX[f.column]; }
int fieldTop(Field f) { return insideY + rowY[f.row]; }

void clearField(Field f) {
  clearArea(fieldLeft(f), fieldTop(f), fieldLeft(f) + fieldWidth - 1,
            fieldTop(f) + fieldHeight - 1);
}

void invertField(Field f) {
  invertArea(int16_t(fieldLeft(f)), int16_t(fieldTop(f)), int16_t(fieldLeft(f) + fieldWidth - 1),
             int16_t(fieldTop(f) + fieldHeight - 1));
}

float fieldValue(Field f) {
  const float lg = f.column == 1 ? programEngine().frequencyRange.lgOmegaMin
                                 : programEngine().frequencyRange.lgOmegaMax;
  return f.row == 1 ? omegaOfLg(lg) : lg;
}

void showValues() {
  for (int row = 1; row <= 2; ++row)
    for (int column = 1; column <= 2; ++column) {
      const Field f{row, column};
      clearField(f);
      fontText(fieldLeft(f) + 2, fieldTop(f) + 1, formatNumber(fieldValue(f)));
    }
}

// The typed text of the current field, drawn from 2 pixels right and 1 lower than the field.
struct Typing {
  Field field;
  bool typed = false;
  std::string text;

  int cellX(size_t i) const { return fieldLeft(field) + 2 + 8 * int(i); }
  int cellY() const { return fieldTop(field) + 1; }
};

// A character beyond the field's width is refused as on a full line.
void typeChar(Typing& t, char c) {
  if (t.typed && t.text.size() >= fieldChars) {
    reportError(29);
    return;
  }
  if (!t.typed) {
    clearField(t.field);
    clearField(Field{3 - t.field.row, t.field.column});
    t.typed = true;
  }
  shortBeep();
  t.text.push_back(c);
  fontText(t.cellX(t.text.size() - 1), t.cellY(), std::string(1, c));
}

void dropChar(Typing& t) {
  if (!t.typed || t.text.empty()) return;
  t.text.pop_back();
  const int x = t.cellX(t.text.size());
  clearArea(x, t.cellY(), x + 7, t.cellY() + 7);
}

// Applies what was typed (error 5 when it does not convert) and shows the values again.
void applyTyped(Typing& t) {
  if (!applyRangeText(t.field.row, t.field.column, t.text, programEngine().frequencyRange))
    reportError(5);
  t.typed = false;
  t.text.clear();
  showValues();
}

}  // namespace

bool applyRangeText(int row, int column, std::string_view text, FrequencyRange& range) {
  float value = 0;
  int failPosition = 0;
  if (!convertNumberText(text, value, failPosition)) return false;
  float lg = value;
  if (row == 1) {
    if (!(value > 0) || !std::isfinite(value)) return false;
    lg = float(std::log10(double(value)));
  }
  if (!(lg >= lowestLgOmega && lg <= highestLgOmega)) return false;
  (column == 1 ? range.lgOmegaMin : range.lgOmegaMax) = lg;
  return true;
}

void changeFrequencyRange() {
  SavedImage under = saveAreaAlways(boxX1, boxY1, boxX2, boxY2);
  setColor(15);
  rectangle(boxX1, boxY1, boxX2, boxY2);
  rectangle(boxX1 + 5, boxY1 + 2, boxX2 - 5, boxY2 - 2);
  clearArea(insideX, insideY, boxX2 - 6, boxY2 - 3);
  drawText(insideX + 140, insideY + 6, cp866("Чacтoтa:"));
  drawText(insideX + 104, insideY + 30, cp866("Лoгapифм частоты:"));
  showValues();

  Typing t;
  invertField(t.field);
  for (;;) {
    const TypedKey typed = readTypedKey();
    const KeyCode key = typed.code;
    if (key == keyUp || key == keyDown || key == keyLeft || key == keyRight) {
      if (t.typed)
        applyTyped(t);
      else
        invertField(t.field);
      if (key == keyUp || key == keyDown)
        t.field.row = 3 - t.field.row;
      else
        t.field.column = 3 - t.field.column;
      invertField(t.field);
    } else if (key == keyBackspace || key == keyDel) {
      dropChar(t);
    } else if (key == keyEnter) {
      if (!t.typed) continue;
      applyTyped(t);
      break;
    } else if (key == keyEsc) {
      break;
    } else if (const char c = typedChar(typed); c != 0) {
      typeChar(t, c);
    }
  }
  putSaved(under, boxX1, boxY1, copyPut);
}

}  // namespace trox

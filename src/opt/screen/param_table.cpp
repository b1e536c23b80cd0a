// The parameter table: the block loop, the table box of one block and its editing loop over
// the minimum and maximum columns, and the table entries they make.
#include "opt/screen/param_table.h"

#include <algorithm>
#include <array>

#include "editor/block_pick.h"
#include "editor/diagram.h"
#include "editor/editor_state.h"
#include "editor/entry_rules.h"
#include "model/catalogue.h"
#include "model/key_code.h"
#include "model/model_store.h"
#include "opt/optimisation.h"
#include "opt/screen/opt_screen.h"
#include "opt/screen/opt_screen_texts.h"
#include "platform/graphics.h"
#include "session/program_engine.h"
#include "ui/cp866_text.h"
#include "ui/error_report.h"
#include "ui/framed_window.h"
#include "ui/glyph_text.h"
#include "ui/info_box.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/number_text.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

// Also the size of the arrays in TableRows, so t.count must stay within it; parameters beyond row
// 23 can't be marked from this table.
constexpr int maxTableRows = 23;
constexpr int boxWidth = 360;
// Tied to drawRow's layout: text starts at 8, then name (4), separator, value (12) and separator
// make 18 characters of 8 pixels, 8 + 144 = 152; the next field is 13 characters on, 152 + 104 =
// 256.
constexpr int columnOffset[2] = {152, 256};  // x of the minimum and maximum fields in the box
constexpr char separator = '\xB3';           // a vertical box-drawing line

// m counts from 1. Names are padded or cut to 4 characters, because a different length would shift
// the number columns away from columnOffset.
std::string paramName(int type, int m) {
  if (m > 7) return "    ";
  std::string name = ParamNameTable[ParamNameIndex[size_t(type)][size_t(m - 1)]];
  name.resize(4, ' ');
  return name;
}

// The rows of one open table: the block's values and the limits the screen shows.
struct TableRows {
  int b = 0;
  int count = 0;
  int16_t x = 0, y = 0;
  // Index m - 1 for row m; limit[0] holds the minima and limit[1] the maxima. Equal limits mean
  // the parameter is not marked.
  std::array<float, maxTableRows> value{}, limit[2]{};
};

int16_t fieldX(const TableRows& t, int column) { return int16_t(t.x + columnOffset[column]); }
// The heading occupies the 8 pixels from t.y + 4, so row 1 starts at t.y + 12.
int16_t rowY(const TableRows& t, int m) { return int16_t(t.y + 8 * m + 4); }

void drawRow(const TableRows& t, int m) {
  const int i = m - 1;
  const std::string text = paramName(getBlock(programEngine(), t.b).type, m) + separator +
                           tableNumberText(t.value[size_t(i)]) + separator +
                           tableNumberText(t.limit[0][size_t(i)]) + separator +
                           tableNumberText(t.limit[1][size_t(i)]);
  drawText(int16_t(t.x + 8), rowY(t, m), text);
}

// The line editor's underline also clears the pixel row just under the field: the top of the
// next row's text, or under the last row the inner frame line. Draw that back.
void repairBelowRow(const TableRows& t, int m) {
  if (m < t.count) {
    drawRow(t, m + 1);
    return;
  }
  const int16_t y = int16_t(rowY(t, m) + 8);
  line(int16_t(t.x + 5), y, int16_t(t.x + boxWidth - 5), y);
}

// Equal limits pass, since that is the state of every unmarked row.
bool rowInOrder(const TableRows& t, int m) {
  return t.limit[0][size_t(m - 1)] <= t.limit[1][size_t(m - 1)];
}

// A typed field: shown and made the row's limit, and the table entry follows.
void applyField(TableRows& t, int m, int column, const std::string& typed) {
  // A reference into t.limit, so the assignment below already changes the pair handed to
  // setParamLimits.
  float& limit = t.limit[column][size_t(m - 1)];
  const std::string oldText = tableNumberText(limit);
  const int16_t x = fieldX(t, column), y = rowY(t, m);
  if (typed.empty()) {
    drawText(x, y, oldText);
    return;
  }
  float value = 0;
  if (!parseTypedNumber(typed, value)) {
    reportError(33);
    drawText(x, y, oldText);
    return;
  }
  const float old = limit;
  limit = value;
  drawText(x, y, tableNumberText(value));
  // The order of the limits is not checked here: with 5 and 5, typing a minimum of 10 stores 10 to
  // 5 until the maximum follows. editRows keeps the user on the row until the pair is in order.
  switch (setParamLimits(t.b, m, t.limit[0][size_t(m - 1)], t.limit[1][size_t(m - 1)])) {
    // Only these two outcomes change optParamCount, which the settings panel shows.
    case LimitsOutcome::added:
    case LimitsOutcome::removed:
      showOptimisationSettings();
      break;
    case LimitsOutcome::tableFull:
      // The limit is taken back as well as its text, so the row never shows a limit the
      // table does not hold.
      reportError(38);
      limit = old;
      drawText(x, y, oldText);
      break;
    default:
      break;
  }
}

void editRows(TableRows& t) {
  int m = 1, column = 0;
  for (;;) {
    const int16_t x = fieldX(t, column), y = rowY(t, m);
    drawTextMode(x, y, notPut, tableNumberText(t.limit[column][size_t(m - 1)]));
    std::string typed;
    KeyCode key = keyOther;
    lineEditor(x, y, typed, key, 12);
    repairBelowRow(t, m);
    switch (key) {
      case keyF1:
        infoBox(0, 0, 929, 11);
        break;
      case keyUp:
      case keyDown:
        // Must come before the order check, which reads the limits from t and not the typed text.
        applyField(t, m, column, typed);
        if (!rowInOrder(t, m)) {
          // Leaves only the switch, so the same field is edited again.
          reportError(41);
          break;
        }
        m = key == keyUp ? m - 1 : m + 1;
        // Wraps round at both ends; this relies on at least one row, which blockTable ensures by
        // turning away blocks that offer none.
        if (m < 1) m = t.count;
        if (m > t.count) m = 1;
        break;
      case keyLeft:
      case keyRight:
        // No order check when changing column, otherwise a reversed pair could not be put right
        // from the other field.
        applyField(t, m, column, typed);
        column = 1 - column;
        break;
      case keyEsc:
      case keyEnter:
        // ESC keeps the typed value just as Enter does; nothing is undone.
        applyField(t, m, column, typed);
        if (rowInOrder(t, m)) return;
        reportError(41);
        break;
      default:
        break;
    }
  }
}

void blockTable(int b) {
  const int offered = offeredParamCount(b);
  if (offered == 0) {
    reportError(15);
    return;
  }
  TableRows t;
  t.b = b;
  t.count = tableRowCount(offered);
  const int height = 8 * t.count + 14;
  const ScreenRect r = blockScreenRect(b);
  const BoxOrigin origin = tableBoxOrigin(r.x1, r.y2, boxWidth, height);
  t.x = origin.x;
  t.y = origin.y;
  SavedImage box = openFramedWindow(t.x, t.y, int16_t(t.x + boxWidth), int16_t(t.y + height));
  if (!windowOpen(box)) return;
  const BlockNode& block = getBlock(programEngine(), b);
  for (int m = 1; m <= t.count; ++m) {
    const size_t i = size_t(m - 1);
    t.value[i] = block.params[i];
    const int e = findOptEntry(b, m);
    t.limit[0][i] =
        e < 0 ? t.value[i] : programEngine().optimisationSettings.OptParamTable[size_t(e)].minimum;
    t.limit[1][i] =
        e < 0 ? t.value[i] : programEngine().optimisationSettings.OptParamTable[size_t(e)].maximum;
  }
  const std::string heading = cp866(headingName) + separator + cp866(headingValue) + separator +
                              cp866(headingMinimum) + separator + cp866(headingMaximum);
  drawTextMode(int16_t(t.x + 8), int16_t(t.y + 4), notPut, heading);
  for (int m = 1; m <= t.count; ++m) drawRow(t, m);
  editRows(t);
  closeFramedWindow(box, t.x, t.y);
}

}  // namespace

int offeredParamCount(int b) {
  const BlockNode& block = getBlock(programEngine(), b);
  if (block.type == 40 || block.type == 41) return 0;
  const int n = block.paramCount();
  return block.type == 1 ? std::max(n - 1, 0) : n;
}

int tableRowCount(int offered) { return std::min(offered, maxTableRows); }

int findOptEntry(int b, int m) {
  const OptimisationSettings& o = programEngine().optimisationSettings;
  for (int i = 0; i < o.optParamCount; ++i) {
    const OptParamEntry& entry = o.OptParamTable[size_t(i)];
    if (entry.block == b && entry.paramIndex == m) return i;
  }
  return -1;
}

LimitsOutcome setParamLimits(int b, int m, float minimum, float maximum) {
  OptimisationSettings& o = programEngine().optimisationSettings;
  const int e = findOptEntry(b, m);
  if (e >= 0) {
    if (minimum == maximum) {
      o.OptParamTable[size_t(e)] = o.OptParamTable[size_t(o.optParamCount - 1)];
      --o.optParamCount;
      return LimitsOutcome::removed;
    }
    o.OptParamTable[size_t(e)].minimum = minimum;
    o.OptParamTable[size_t(e)].maximum = maximum;
    return LimitsOutcome::updated;
  }
  if (minimum == maximum) return LimitsOutcome::unchanged;
  if (o.optParamCount >= maxOptParams) return LimitsOutcome::tableFull;
  o.OptParamTable[size_t(o.optParamCount)] =
      OptParamEntry{int16_t(b), int16_t(m), minimum, maximum};
  ++o.optParamCount;
  return LimitsOutcome::added;
}

// Negative zero compares equal to 0 and gets the same text.
std::string tableNumberText(float x) { return x == 0 ? " 0.000000000" : formatNumber(x); }

BoxOrigin tableBoxOrigin(int blockLeft, int pictureBottom, int width, int height) {
  const int maxX = screenState.maxX, maxY = screenState.maxY;
  int x = blockLeft, y = pictureBottom;
  if (x + width > maxX) x = maxX - width;
  if (y + height > maxY) y = maxY - height;
  // Clamped to 0 last, so a box larger than the screen keeps its top-left corner visible. With
  // maxX 639, a block at 400 and width 360, x becomes 279.
  return BoxOrigin{int16_t(std::max(x, 0)), int16_t(std::max(y, 0))};
}

void parameterTable() {
  if (blockCount(programEngine()) == 0) return;
  showMenuWord(wordParams, true);
  int16_t& cursor = optScreen.tableCursor;
  for (;;) {
    const KeyCode key = pickBlockKey(cursor);
    if (key == keyEnter) {
      blockTable(cursor);
    } else if (key == keyEsc) {
      break;
    }
  }
  showBlock(cursor, 0);
  tagGoalBlock();
  showMenuWord(wordParams, false);
}

}  // namespace trox

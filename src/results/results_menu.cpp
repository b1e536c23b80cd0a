// The results menu, the graph length dialogue, the table column choice and the paged table.
#include "results/results_menu.h"

#include <charconv>
#include <cstdio>

#include "editor/block_pick.h"
#include "editor/diagram.h"
#include "editor/editor_state.h"
#include "model/key_code.h"
#include "model/model_store.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "results/result_screen.h"
#include "results/result_series.h"
#include "results/result_windows.h"
#include "results/results_state.h"
#include "results/table_output.h"
#include "results/text_fields.h"
#include "session/program_engine.h"
#include "sim/run.h"
#include "ui/choice_menu.h"
#include "ui/colours.h"
#include "ui/cp866_text.h"
#include "ui/error_report.h"
#include "ui/framed_window.h"
#include "ui/glyph_text.h"
#include "ui/graphics_start.h"
#include "ui/info_box.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/message_file.h"
#include "ui/recoding.h"
#include "ui/screen_state.h"
#include "ui/text_screen_switch.h"
#include "ui/text_windows.h"

namespace trox {
namespace {

// Runs the results menu and what it leads to: the length of later recordings, and a table of one
// to five block series on the text screen or through tableOutput. The menu stores the kind of
// output in results.firstWindowToggle, chooseTableColumns gathers the block numbers in
// results.tableColumns, and showTable reads both. results.tableShown then tells the menu whether
// to close or to open again.
constexpr int pageRows = 20;
// The menu box: three heading lines and four choices. Its records start after the help pages,
// whose last line is 987.
constexpr int menuFirstRecord = 1023;

void labelColumns() {
  for (int j = 0; j < results.tableColumnCount; ++j) {
    labelBlock(results.tableColumns[j], char('1' + j), ' ');
  }
}

// Gives the column from 0 on, or -1 for a block that is not chosen; the tag shows this number plus
// 1.
int columnOf(int n) {
  for (int j = 0; j < results.tableColumnCount; ++j) {
    if (results.tableColumns[j] == n) return j;
  }
  return -1;
}

void drawTablePage(int first, int rows, int n) {
  window(2, 4, 79, 23);
  setColours(14, 1);
  clrScr();
  const int last = std::min(first + pageRows - 1, rows);
  for (int row = first; row <= last; ++row) {
    gotoXY(1, row - first + 1);
    // Rows count from 1 on the screen and from 0 in tableRow. The text is cut to the 78 columns of
    // the window so that it does not wrap.
    writeText(tableRow(row - 1, n, results.tableColumns).substr(0, 78));
  }
  window(1, 1, consoleColumns, consoleRows);
  setColours(4, 15);
  writeAt(16, 24, getMessage(160));
  const std::string frame = recodeForDisplay("\xcd");
  // A key hint appears only where there is more to see. Otherwise pieces of the frame cover its
  // place, 12 cells here and 11 below, the same lengths as the hints.
  if (first > 1) {
    setColours(4, 15);
    writeAt(41, 24, " PgUp  Home ");
  } else {
    setColours(14, 1);
    std::string line;
    for (int i = 0; i < 12; ++i) line += frame;
    writeAt(41, 24, line);
  }
  if (last < rows) {
    setColours(4, 15);
    writeAt(60, 24, " PgDn  End ");
  } else {
    setColours(14, 1);
    std::string line;
    for (int i = 0; i < 11; ++i) line += frame;
    writeAt(60, 24, line);
  }
}

void screenTable(int n) {
  const int rows = std::min<int>(programEngine().runState.pointCount, storeLength() + 1);
  window(1, 1, consoleColumns, consoleRows);
  gotoXY(2, 2);
  setColours(4, 15);
  std::string header(78, ' ');
  header[5] = 't';
  for (int j = 1; j <= n; ++j) header[std::size_t(13 * j + 5)] = char('0' + j);
  writeText(header);
  textFrameWindow(1, 3, 80, 24, 14, 1, true, 1);
  int first = 1;
  for (;;) {
    drawTablePage(first, rows, n);
    const int key = readKeyCode();
    const int next = tablePageAfterKey(first, key, rows);
    if (next == 0) break;
    first = next;
  }
}

void lengthWindowLine(int16_t y, const std::string& text, bool inverted) {
  drawTextMode(312, y, inverted ? notPut : copyPut, text);
}

}  // namespace

int graphLengthError(const std::string& text, int& length) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return 5;
  if (value < 2) return graphLengthRangeError;
  length = std::min(value, 500);
  return 0;
}

void graphLengthDialog() {
  for (;;) {
    SavedImage window = openFramedWindow(300, 45, 556, 80);
    const uint64_t free = largestFreeBlock();
    const int length = std::max<int>(programEngine().runState.graphLength, 1);
    const uint64_t fitting = free / (uint64_t(length) * 4) + uint64_t(blockCount(programEngine()));
    lengthWindowLine(51,
                     cp866("Доступная память :") +
                         rightAligned(int(std::min<uint64_t>(fitting, 9999)), 4) + cp866(" блоков"),
                     true);
    lengthWindowLine(59,
                     cp866("  Всего в модели :") + rightAligned(blockCount(programEngine()), 4) +
                         cp866(" блоков"),
                     true);
    lengthWindowLine(67,
                     cp866("  Длина графиков :") +
                         rightAligned(programEngine().runState.graphLength, 3) + cp866(" точек"),
                     false);
    std::string text;
    KeyCode key = keyOther;
    lineEditor(456, 67, text, key, 4);
    closeFramedWindow(window, 300, 45);
    if (key == keyEsc || text.empty()) return;
    int value = 0;
    const int error = graphLengthError(text, value);
    if (error == 0) {
      programEngine().runState.graphLength = int16_t(value);
      return;
    }
    reportError(error);
  }
}

int tablePageAfterKey(int first, int key, int rows) {
  switch (key) {
    case keyHome:
      return 1;
    case keyPgUp:
      return std::max(first - pageRows, 1);
    case keyEnd:
      // Fills the last page: 50 rows give 31, so that 31 to 50 are shown, and 8 rows give 1.
      return std::max(rows - (pageRows - 1), 1);
    case keyPgDn:
    case keyEnter:
      // With 50 rows, 21 leads to 41, but from 31 the page stays, as 51 is past the end.
      return first + pageRows <= rows ? first + pageRows : first;
    default:
      // No page starts at 0, so this value tells screenTable to close the table.
      return 0;
  }
}

void showTable() {
  const int n = results.tableColumnCount;
  enterTextScreen();
  textFrameWindow(1, 1, 80, 24, 14, 1, true, 0);
  if (results.firstWindowToggle == 5) {
    screenTable(n);
  } else {
    tableOutput(n, results.tableColumns);
  }
  // Graphics mode must be on again before the saved picture can be put back. The redraw then
  // removes the column tags that the picture still shows.
  startGraphics();
  putSaved(textScreenSwitch.savedGraphicsScreen, 0, 0, copyPut);
  results.tableColumnCount = 0;
  redrawDiagram();
  results.tableShown = true;
}

void chooseTableColumns() {
  if (blockCount(programEngine()) == 0 || !programEngine().runState.runStarted || !seriesExist())
    return;
  redrawDiagram();
  results.tableColumnCount = 0;
  for (;;) {
    const KeyCode key = pickBlockKey(results.pickBlock, [](int block) {
      showBlock(block, 0);
      const int column = columnOf(block);
      if (column >= 0) labelBlock(block, char('1' + column), ' ');
    });
    const int pick = results.pickBlock;
    if (key == keyIns) {
      const int column = columnOf(pick);
      if (column >= 0) {
        for (int j = column; j + 1 < results.tableColumnCount; ++j) {
          results.tableColumns[j] = results.tableColumns[j + 1];
        }
        --results.tableColumnCount;
        redrawDiagram();
        labelColumns();
      } else {
        results.tableColumns[results.tableColumnCount++] = int16_t(pick);
        labelBlock(pick, char('0' + results.tableColumnCount), ' ');
        if (results.tableColumnCount == 5) {
          showTable();
          results.tableColumnCount = 0;
        }
      }
      results.pickBlock = int16_t(pick + 1);
    } else if (key == keyEnter) {
      if (results.tableColumnCount == 0)
        results.tableColumns[results.tableColumnCount++] = int16_t(pick);
      showTable();
      return;
    } else if (key == keyEsc) {
      redrawDiagram();
      return;
    }
  }
}

void resultsMenu() {
  showMenuWord(MenuWord::results, true);
  ChoiceMenuState& menu = results.resultsMenu;
  menu.fresh = true;
  for (;;) {
    const int choice = choiceMenu(400, 5, menu, menuFirstRecord, 7, 4);
    if (choice == 0) break;
    if (choice == 1) {
      closeChoiceMenu(menu, 400, 5);
      graphLengthDialog();
      showMenuWord(MenuWord::results, false);
      return;
    }
    if (choice == 2 || choice == 3) {
      closeChoiceMenu(menu, 400, 5);
      // showTable reads this: 5 puts the table on the screen, 7 sends it to tableOutput.
      results.firstWindowToggle = choice == 2 ? 5 : 7;
      // Cleared before the choice, so that a table shown earlier does not close the menu after an
      // ESC.
      results.tableShown = false;
      chooseTableColumns();
      if (results.tableShown) {
        showMenuWord(MenuWord::results, false);
        return;
      }
      continue;
    }
    if (choice == 4 || choice == -4) {
      infoBox(0, 0, 1017, 6);
    } else if (choice == -1) {
      infoBox(0, 0, 994, 12);
    } else {
      infoBox(0, 0, 1006, 11);
    }
  }
  closeChoiceMenu(menu, 400, 5);
  showMenuWord(MenuWord::results, false);
}

}  // namespace trox

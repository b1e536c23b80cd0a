// The optimisation screen: layout, menu words, settings panel, the method and tolerance
// dialog, the goal-block choice and the key loop.
#include "opt/screen/opt_screen.h"

#include <cmath>
#include <vector>

#include "editor/block_edit.h"
#include "editor/block_pick.h"
#include "editor/diagram.h"
#include "editor/editor_state.h"
#include "editor/entry_rules.h"
#include "editor/pen.h"
#include "editor/screen_visit.h"
#include "model/key_code.h"
#include "model/model_store.h"
#include "model/numeric.h"
#include "opt/optimisation.h"
#include "opt/screen/opt_screen_texts.h"
#include "opt/screen/param_table.h"
#include "opt/screen/progress_panel.h"
#include "platform/graphics.h"
#include "results/result_windows.h"
#include "session/program_engine.h"
#include "sim/derived_data.h"
#include "sim/run.h"
#include "sim/screen/settings_dialog.h"
#include "sim/screen/settings_panel.h"
#include "sim/settings.h"
#include "ui/choice_menu.h"
#include "ui/clear_area.h"
#include "ui/cp866_text.h"
#include "ui/cursor.h"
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

// The method names as the settings panel shows them, blank-padded to 14 bytes:
// "Покоорд. спуск", "Прямой поиск  ", "Монте-Карло   ".
const char* optMethodName(int method) {
  static constexpr const char* names[3] = {
      "\x8F\xAE\xAA\xAE\xAE\xE0\xA4. \xE1\xAF\xE3\xE1\xAA",
      "\x8F\xE0\xEF\xAC\xAE\xA9 \xAF\xAE\xA8\xE1\xAA  ",
      "\x8C\xAE\xAD\xE2\xA5-\x8A\xA0\xE0\xAB\xAE   ",
  };
  if (method < optCoordinateDescent || method > optMonteCarlo) return "";
  return names[method - 1];
}

}  // namespace

OptScreenState optScreen;

namespace {

// Character positions of the menu words in the menu line.
constexpr int menuWordColumn[4] = {11, 19, 35, 43};
constexpr int menuWordChars = 4;
constexpr int escColumn = 67;
constexpr int meanSquareType = 11;
constexpr int methodHelpRecord[3] = {438, 447, 456};
constexpr KeyCode altF2 = KeyCode(keyAltF1 + 1);

void drawMenuLine() {
  const int16_t maxX = screenState.maxX;
  clearArea(0, 0, maxX, 9);
  drawTextInBox(0, 1, maxX, 9, cp866(menuLineText) + cp866(menuEscText));
  for (int k = 0; k < 6; ++k) invertArea(int16_t(k * 64), 0, int16_t(k * 64 + 16), 8);
  invertArea(int16_t(8 * escColumn), 0, int16_t(8 * escColumn + 24), 8);
  for (int w = 0; w < 4; ++w) {
    const int16_t x = menuWordX(OptMenuWord(w));
    optScreen.labelImages[w] = saveAreaAlways(x, 0, int16_t(x + 8 * menuWordChars), 8);
  }
}

void drawPanels() {
  const ScreenState& s = screenState;
  line(0, s.panelTop, s.maxX, s.panelTop);
  clearArea(0, int16_t(s.panelTop + 1), s.maxX, s.maxY);
  rectangle(0, int16_t(s.panelTop + 2), int16_t(s.maxX / 2 - 1), s.maxY);
  rectangle(int16_t(s.maxX / 2 + 1), int16_t(s.panelTop + 2), s.maxX, s.maxY);
}

int firstBlockOfType(int type) {
  for (int n = 1; n <= blockCount(programEngine()); ++n)
    if (getBlock(programEngine(), n).type == type) return n;
  return 0;
}

// Only the methods that stop by themselves use a tolerance, and only a positive one lets
// them stop: with 0 or less the convergence tests can never pass. The settings panel shows it
// in percent, so its hundredfold must be a real as well.
bool acceptableInterval(float value) {
  return value > 0 && std::isfinite(toStored(100.0 * double(value)));
}

void toleranceDialog() {
  SavedImage window = openFramedWindow(160, 150, 480, 175);
  if (!windowOpen(window)) return;
  drawText(170, 155, cp866(toleranceTitle));
  drawText(280, 164, formatNumber(programEngine().optimisationSettings.uncertaintyInterval));
  for (;;) {
    std::string text;
    KeyCode key = keyOther;
    lineEditor(280, 164, text, key, 20);
    if (key == keyF1) {
      infoBox(0, 50, 922, 7);
      continue;
    }
    if (key == keyEnter && !text.empty()) {
      float value = 0;
      if (parseTypedNumber(text, value) && acceptableInterval(value))
        programEngine().optimisationSettings.uncertaintyInterval = value;
      else
        reportError(33);
    }
    break;
  }
  closeFramedWindow(window, 160, 150);
}

void closeScreen(ScreenVisit& visit) {
  for (SavedImage& image : optScreen.labelImages) releaseImage(image);
  // The screen's picture is from before the visit; blocks may have gone, moved into view or
  // changed their parameters since, and the cursor may have moved.
  endScreenVisit(visit, true);
  discardDerivedData(programEngine());
}

// One command key of the screen; false for ESC.
bool runScreenKey(KeyCode key) {
  if (key == altF2) {
    // This screen shows the integration method in its own panel, not the result screen's.
    editSettings(false);
    showOptimisationSettings();
    return true;
  }
  switch (key) {
    case keyF1:
      infoBox(100, 30, 465, 15);
      break;
    case keyF2:
      methodDialog();
      break;
    case keyF3:
      runOptimisation(programEngine());
      break;
    case keyF4:
      blockEdit();
      break;
    case keyF5:
      goalBlockChoice();
      break;
    case keyF6:
      parameterTable();
      break;
    case keyEsc:
      return false;
    default:
      break;
  }
  return true;
}

}  // namespace

void resetOptScreen() { optScreen = OptScreenState{}; }

int16_t menuWordX(OptMenuWord word) { return int16_t(8 * menuWordColumn[word] - 1); }

void showMenuWord(OptMenuWord word, bool inverted) {
  putSaved(optScreen.labelImages[word], menuWordX(word), 0, inverted ? notPut : copyPut);
}

std::string percentText(float interval) {
  std::string text = formatNumber(toStored(100.0 * double(interval))).substr(1);
  if (text.find('.') != std::string::npos && text.find('E') == std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

void showOptimisationSettings() {
  const OptimisationSettings& o = programEngine().optimisationSettings;
  const int16_t t = int16_t(screenState.panelTop - 1);
  clearArea(1, int16_t(t + 4), int16_t(screenState.maxX / 2 - 2), int16_t(t + 43));
  drawTextMode(5, int16_t(t + 4), notPut, cp866(settingsTitle));
  drawText(5, int16_t(t + 12), cp866(settingsMethod) + optMethodName(o.optMethod));
  drawText(
      5, int16_t(t + 20),
      cp866(settingsIntegration) + panelMethodName(programEngine().simSettings.integrationMethod));
  drawText(5, int16_t(t + 28), cp866(settingsCount) + std::to_string(o.optParamCount));
  drawText(5, int16_t(t + 36), cp866(settingsInterval) + percentText(o.uncertaintyInterval) + "%");
}

void methodDialog() {
  showMenuWord(wordMethod, true);
  ChoiceMenuState menu;
  menu.current = programEngine().optimisationSettings.optMethod;
  for (;;) {
    const int16_t choice = choiceMenu(340, 120, menu, 433, 5, 3);
    if (choice < 0) {
      infoBox(0, 50, methodHelpRecord[-choice - 1], 9);
      continue;
    }
    if (choice > 0) {
      programEngine().optimisationSettings.optMethod = choice;
      if (choice == optCoordinateDescent || choice == optDirectSearch) toleranceDialog();
    }
    break;
  }
  closeChoiceMenu(menu, 340, 120);
  showOptimisationSettings();
  showMenuWord(wordMethod, false);
}

void tagGoalBlock() {
  const int goal = programEngine().optimisationSettings.goalBlock;
  if (goal >= 1 && goal <= blockCount(programEngine())) labelBlock(goal, '\x96', '\x94');
}

void goalBlockChoice() {
  if (blockCount(programEngine()) == 0) return;
  OptimisationSettings& o = programEngine().optimisationSettings;
  int16_t& cursor = optScreen.goalCursor;
  showMenuWord(wordGoal, true);
  if (o.goalBlock == 0) {
    const int meanSquare = firstBlockOfType(meanSquareType);
    cursor = int16_t(meanSquare != 0 ? meanSquare : 1);
  }
  for (;;) {
    const KeyCode key = pickBlockKey(cursor);
    if (key == keyEnter) {
      // The old goal loses its tag at once, so only one block is ever marked; drawn where it
      // is, without bringing it into view.
      if (o.goalBlock >= 1 && o.goalBlock <= blockCount(programEngine()) && o.goalBlock != cursor)
        drawBlock(o.goalBlock, false);
      o.goalBlock = cursor;
      tagGoalBlock();
      break;
    } else if (key == keyEsc) {
      tagGoalBlock();
      break;
    }
  }
  showMenuWord(wordGoal, false);
}

void renumberOptimisationScreen(int n) {
  if (optScreen.goalCursor > n) --optScreen.goalCursor;
  if (optScreen.tableCursor > n) --optScreen.tableCursor;
  optScreen.blocksDeleted = true;
}

bool dropInvalidEntries() {
  OptimisationSettings& o = programEngine().optimisationSettings;
  bool changed = false;
  for (int i = 0; i < o.optParamCount;) {
    const OptParamEntry& entry = o.OptParamTable[size_t(i)];
    const bool valid = entry.block >= 1 && entry.block <= blockCount(programEngine()) &&
                       entry.paramIndex >= 1 && entry.paramIndex <= offeredParamCount(entry.block);
    if (valid) {
      ++i;
      continue;
    }
    o.OptParamTable[size_t(i)] = o.OptParamTable[size_t(o.optParamCount - 1)];
    --o.optParamCount;
    changed = true;
  }
  return changed;
}

void optimisationScreen() {
  // The cursor keys of this screen move the plain cursor: the visit ends a line being drawn.
  ScreenVisit visit = beginScreenVisit();
  drawMenuLine();
  drawPanels();
  programEngine().optimisationSettings.goalBlock = 0;
  programEngine().optimisationSettings.optParamCount = 0;
  showOptimisationSettings();

  for (;;) {
    waitKeyBlinking();
    const KeyCode key = readKeyCode();
    const int16_t originX = programEngine().modelStore.originX,
                  originY = programEngine().modelStore.originY;
    const int16_t count = programEngine().optimisationSettings.optParamCount;
    if (!runScreenKey(key)) break;
    optScreen.blocksDeleted = false;
    cursorCommand(key);
    const bool deletions = optScreen.blocksDeleted;
    const bool dropped = dropInvalidEntries();
    if (deletions || dropped || programEngine().optimisationSettings.optParamCount != count)
      showOptimisationSettings();
    const bool redrawn = programEngine().modelStore.originX != originX ||
                         programEngine().modelStore.originY != originY;
    if (deletions || redrawn || key == keyF4) tagGoalBlock();
  }
  closeScreen(visit);
}

}  // namespace trox

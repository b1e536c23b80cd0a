// The result screen's entry and exit, its command loop and the window commands F5, Alt-F5,
// F8 and Alt-F8, and the screen side of a run: label, stop hint, time box, disk-mode offer.
#include "results/result_screen.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "editor/block_edit.h"
#include "editor/block_pick.h"
#include "editor/diagram.h"
#include "editor/editor_state.h"
#include "editor/pen.h"
#include "editor/screen_visit.h"
#include "help/help.h"
#include "model/engine_host.h"
#include "model/model_store.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "results/disk_store.h"
#include "results/graph_viewer.h"
#include "results/result_series.h"
#include "results/result_windows.h"
#include "results/results_menu.h"
#include "results/results_state.h"
#include "results/run_view.h"
#include "results/text_fields.h"
#include "session/program_engine.h"
#include "sim/run.h"
#include "sim/screen/settings_dialog.h"
#include "sim/screen/settings_panel.h"
#include "ui/clear_area.h"
#include "ui/colours.h"
#include "ui/cp866_text.h"
#include "ui/cursor.h"
#include "ui/error_report.h"
#include "ui/glyph_text.h"
#include "ui/key_reader.h"
#include "ui/message_file.h"
#include "ui/saved_image.h"
#include "ui/screen_state.h"
#include "ui/text_screen_switch.h"
#include "ui/text_windows.h"

namespace trox {
namespace {

// Runs the result screen as a visit: the editor's picture, origin and cursor position are kept,
// the menu bar and bottom panel are drawn or put back, keys are dispatched through a table of
// functions, and ESC gives the editor its view again. A run reaches this screen through the hooks
// set in wireRunView, so they must be in place before a command starts one. The resultBlock
// entries hold the state of the two windows: 0 is empty, a positive number is the block shown, and
// a negative number is that block switched off.
constexpr const char* barText =
    "F1-Пмщ  F2-Meт  F3-Cчeт F4-Peд  F5-Oкнo F6-Гpф  F7-Peз  F8-Mcш  F9-Пpд ESC-Bыxoд";

// The words by their place in the bar: the text before each and the word itself.
struct WordPlace {
  const char* before;
  const char* word;
};
// Indexed by the values of MenuWord, so the order here must follow that enum. Each "before" text
// must stay an exact prefix of barText, because its width gives the word's x position.
constexpr WordPlace wordPlaces[5] = {
    {"F1-Пмщ  F2-Meт  F3-", "Cчeт"},
    {"F1-Пмщ  F2-Meт  F3-Cчeт F4-Peд  F5-", "Oкнo"},
    {"F1-Пмщ  F2-Meт  F3-Cчeт F4-Peд  F5-Oкнo F6-", "Гpф"},
    {"F1-Пмщ  F2-Meт  F3-Cчeт F4-Peд  F5-Oкнo F6-Гpф  F7-", "Peз"},
    {"F1-Пмщ  F2-Meт  F3-Cчeт F4-Peд  F5-Oкнo F6-Гpф  F7-Peз  F8-Mcш  F9-", "Пpд"},
};

void drawResultMenuBar() {
  const int16_t maxX = screenState.maxX;
  drawTextInBox(0, 0, maxX, 9, " ");
  drawTextInBox(0, 1, maxX, 9, cp866(barText));
  // The key names stand 64 pixels apart and each inverted box is 16 wide: key 1 covers x 0 to 15,
  // key 2 covers 64 to 79. ESC does not fit this spacing and gets its own box below.
  for (int k = 1; k <= 9; ++k) invertArea(int16_t((k - 1) * 64), 1, int16_t(k * 64 - 49), 8);
  invertArea(564, 1, 592, 8);
  for (int w = 0; w < 5; ++w) {
    // The word images are taken on the first visit only, straight after the bar is drawn, while
    // the words are still in their normal state. showMenuWord derives both of its looks from them.
    if (results.menuWordImage[w].exists()) continue;
    const int16_t x = int16_t(textWidth(cp866(wordPlaces[w].before)) - 1);
    const int16_t right = int16_t(x + textWidth(cp866(wordPlaces[w].word)) + 4);
    results.menuWordX[w] = x;
    results.menuWordImage[w] = saveAreaAlways(x, 0, right, 8);
  }
}

void drawEmptyPanel() {
  const int16_t maxX = screenState.maxX, maxY = screenState.maxY;
  setColor(15);
  line(1, screenState.panelTop, maxX, screenState.panelTop);
  clearArea(1, screenState.panelBoxTop, maxX, maxY);
  setColor(15);
  rectangle(1, screenState.panelBoxTop, maxX, maxY);
  showSettingsPanel();
}

void enterResultScreen() {
  drawResultMenuBar();
  if (results.screenSaved) {
    putSaved(results.savedPanel, 0, screenState.panelTop, copyPut);
    // A window whose block went (deleted, or another model loaded) keeps no curve of it.
    for (int k = 1; k <= 2; ++k) {
      if (programEngine().modelStore.resultBlock[k - 1] == 0) clearResultWindow(k);
    }
  } else {
    drawEmptyPanel();
  }
  if (results.screenSaved && !programEngine().modelStore.modelChanged) {
    putSaved(results.savedDiagram, 0, 10, copyPut);
    programEngine().modelStore.originX = results.savedOriginX;
    programEngine().modelStore.originY = results.savedOriginY;
    // The area was kept without the cursor; it shows again where the cursor is now.
    toggleCursor();
  }
  programEngine().modelStore.modelChanged = false;
}

void leaveResultScreen(ScreenVisit& visit) {
  const int16_t maxX = screenState.maxX, maxY = screenState.maxY;
  // The diagram area is kept with the cursor hidden, so that a later visit with the cursor
  // elsewhere puts back no stale cursor picture.
  toggleCursor();
  results.savedPanel = saveAreaAlways(0, screenState.panelTop, maxX, maxY);
  results.savedDiagram = saveAreaAlways(0, 10, maxX, int16_t(screenState.panelTop - 1));
  toggleCursor();
  results.savedOriginX = programEngine().modelStore.originX;
  results.savedOriginY = programEngine().modelStore.originY;
  results.screenSaved = true;
  endScreenVisit(visit, false);
}

// ---- window commands ----

int otherWindow(int k) { return k == 1 ? 2 : 1; }

bool isWindowBlock(int n) {
  return n > 0 && (programEngine().modelStore.resultBlock[0] == n ||
                   programEngine().modelStore.resultBlock[1] == n);
}

// The window's scale from its block's series, the frame, and the curve in full.
void redrawWindowInFull(int k) {
  const ValueRange range = seriesRange(programEngine().modelStore.resultBlock[k - 1]);
  results.windowMin[k - 1] = range.min;
  results.windowMax[k - 1] = range.max;
  drawResultWindow(k);
  plotResultWindow(k, true);
}

void blinkWindow(int k) {
  const int16_t xw = windowLeft(k);
  blinkArea(xw, int16_t(screenState.panelBoxTop + 1), int16_t(xw + 243),
            int16_t(screenState.maxY - 1));
}

void autoRescaleCommand() {
  // The new setting takes effect for the points of later runs too; the rescale that follows
  // happens whether the flag was switched on or off.
  results.autoRescale = !results.autoRescale;
  rescaleWindows();
}

void runCommand(bool fresh, bool fast) {
  startRun(programEngine(), fresh, fast);
  // An overflow ends the run without the time display, which also clears the stop hint.
  if (viewStopHintShown()) viewStopHint(false);
}

// The command table takes functions without arguments, so each pairing of the two flags has its
// own small function.
void startFresh() { runCommand(true, false); }
void startContinued() { runCommand(false, false); }
void startFreshFast() { runCommand(true, true); }
void startContinuedFast() { runCommand(false, true); }

void helpCommand() { helpOnTopic(2); }

void editSettingsAndPanel() { editSettings(true); }

}  // namespace

void showMenuWord(MenuWord word, bool inverted) {
  const int w = static_cast<int>(word);
  // Needs the images taken by drawResultMenuBar. The whole word is put each time, so showing the
  // same state twice does no harm.
  const SavedImage& image = results.menuWordImage[w];
  putSaved(image, results.menuWordX[w], 0, inverted ? notPut : copyPut);
}

void blinkArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  SavedImage saved = saveAreaAlways(x1, y1, x2, y2);
  for (;;) {
    putSaved(saved, x1, y1, notPut);
    // Ten steps of 30 ms make one half of the blink; looking for a key at each step ends it within
    // about 30 ms instead of 300.
    for (int step = 0; step < 10 && !keyPressed(); ++step) delayMs(30);
    if (keyPressed()) break;
    putSaved(saved, x1, y1, copyPut);
    for (int step = 0; step < 10 && !keyPressed(); ++step) delayMs(30);
    if (keyPressed()) break;
  }
  // A key may arrive in the inverted half, so the normal picture is put once more after the loop.
  putSaved(saved, x1, y1, copyPut);
}

void assignWindows() {
  // With no block there is nothing to pick.
  if (blockCount(programEngine()) == 0) return;
  showMenuWord(MenuWord::window, true);
  results.firstWindowToggle = results.firstWindowToggle == 2 ? 3 : 2;
  int k = results.firstWindowToggle - 1;
  const int under = blockUnderCursor();
  if (under > 0) {
    results.pickBlock = int16_t(under);
    k = 1;
  } else if (programEngine().modelStore.resultBlock[k - 1] > 0) {
    showBlock(programEngine().modelStore.resultBlock[k - 1], 0);
    results.pickBlock = programEngine().modelStore.resultBlock[k - 1];
    labelWindowBlocks();
  } else {
    results.pickBlock = 1;
  }
  int assigned = 0;
  while (assigned < 2) {
    if (programEngine().modelStore.resultBlock[k - 1] < 0) k = otherWindow(k);
    const KeyCode key = pickBlockKey(results.pickBlock, [](int block) {
      showBlock(block, 3);
      if (isWindowBlock(block)) labelWindowBlocks();
    });
    if (key == keyEsc) {
      showBlock(results.pickBlock, 3);
      labelWindowBlocks();
      break;
    } else if (key == keyEnter) {
      showBlock(results.pickBlock, 3);
      const int old = programEngine().modelStore.resultBlock[k - 1];
      if (old > 0) labelBlock(old, ' ', ' ');
      programEngine().modelStore.resultBlock[k - 1] = results.pickBlock;
      labelWindowBlocks();
      redrawWindowInFull(k);
      results.pickBlock = int16_t(results.pickBlock + 1);
      k = otherWindow(k);
      ++assigned;
    }
  }
  showMenuWord(MenuWord::window, false);
}

void switchWindow() {
  int16_t* blocks = programEngine().modelStore.resultBlock;
  if (!programEngine().runState.runStarted || (blocks[0] == 0 && blocks[1] == 0)) return;
  if (blocks[0] < 0 || blocks[1] < 0) {
    const int k = blocks[0] < 0 ? 1 : 2;
    blinkWindow(k);
    if (readKeyCode() != keyEnter) return;
    const int n = -blocks[k - 1];
    blocks[k - 1] = int16_t(n);
    // Deleting the window's block while it was off set it to 0, so n still names it.
    if (n >= 1 && n <= blockCount(programEngine())) {
      showBlock(n, 3);
      labelWindowBlocks();
      redrawWindowInFull(k);
    } else {
      blocks[k - 1] = 0;
      drawResultWindow(k);
    }
    return;
  }
  int k = blocks[0] > 0 ? 1 : 2;
  for (;;) {
    blinkWindow(k);
    const KeyCode key = readKeyCode();
    if ((key == keyLeft || key == keyRight) && blocks[otherWindow(k) - 1] > 0) {
      k = otherWindow(k);
    } else if (key == keyEsc) {
      return;
    } else if (key == keyEnter) {
      const int n = blocks[k - 1];
      showBlock(n, 3);
      blocks[k - 1] = int16_t(-n);
      const char text[4] = {' ', char('0' + k), ' ', 0};
      drawTextMode(int16_t(windowLeft(k) + 211), int16_t(screenState.maxY - 8), copyPut, text);
      return;
    }
  }
}

void rescaleWindows() {
  if (!seriesExist() || !programEngine().runState.runStarted) return;
  for (int k = 1; k <= 2; ++k) {
    const int block = programEngine().modelStore.resultBlock[k - 1];
    if (block <= 0) continue;
    const ValueRange range = seriesRange(block);
    if (range.min != results.windowMin[k - 1] || range.max != results.windowMax[k - 1]) {
      plotResultWindow(k, true);
    }
  }
}

void simulationMenu() {
  ScreenVisit visit = beginScreenVisit();
  enterResultScreen();
  using Command = void (*)();
  Command commands[keyOther + 1] = {};
  commands[keyF1] = helpCommand;
  commands[keyF2] = editSettingsAndPanel;
  commands[keyF3] = startFresh;
  commands[keyF4] = blockEdit;
  commands[keyF5] = assignWindows;
  commands[keyF6] = chooseViewerBlocks;
  commands[keyF7] = resultsMenu;
  commands[keyF8] = rescaleWindows;
  commands[keyF9] = startContinued;
  commands[keyAltF1 + 2] = startFreshFast;
  commands[keyAltF1 + 4] = switchWindow;
  commands[keyAltF1 + 7] = autoRescaleCommand;
  commands[keyAltF1 + 8] = startContinuedFast;
  for (;;) {
    waitKeyBlinking();
    const KeyCode key = readKeyCode();
    if (key == keyEsc) break;
    const int16_t before[2] = {programEngine().modelStore.resultBlock[0],
                               programEngine().modelStore.resultBlock[1]};
    if (commands[key] != nullptr) commands[key]();
    cursorCommand(key);
    // Del (here or in block editing) may take a window's block: its curve goes with it.
    for (int k = 1; k <= 2; ++k) {
      if (before[k - 1] != 0 && programEngine().modelStore.resultBlock[k - 1] == 0)
        clearResultWindow(k);
    }
  }
  leaveResultScreen(visit);
}

}  // namespace trox

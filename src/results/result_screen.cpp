// The result screen's entry and exit, its command loop and the window commands F5, Alt-F5,
// F8 and Alt-F8, and the screen side of a run: label, stop hint, time box, disk-mode offer.
#include "results/result_screen.h"

#include <cerrno>
#include <cstdio>
#include <string>

#include "editor/block_edit.h"
#include "editor/diagram.h"
#include "editor/editor_state.h"
#include "editor/pen.h"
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
#include "results/settings_dialog.h"
#include "results/settings_panel.h"
#include "results/text_fields.h"
#include "sim/run.h"
#include "sim/run_view.h"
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

// What the visit keeps of the editor to give it back at the exit.
struct Visit {
  SavedImage editorScreen;
  int16_t editorBottom = 0;
  int16_t originX = 0, originY = 0;
  int16_t cursorX = 0, cursorY = 0;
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

void enterResultScreen(Visit& visit) {
  runState.optimiserRun = false;
  // An active pen is ended before the screen is saved, so that the editor picture put back at the
  // exit is the one without it.
  if (pen.penActive) penEnd();
  const int16_t maxX = screenState.maxX, maxY = screenState.maxY;
  visit.editorScreen = saveAreaAlways(0, 0, maxX, maxY);
  visit.editorBottom = editor.diagramBottom;
  visit.originX = modelStore.originX;
  visit.originY = modelStore.originY;
  visit.cursorX = screenState.cursorX;
  visit.cursorY = screenState.cursorY;
  // Shortens the diagram to the rows above the panel. Code that limits itself by diagramBottom,
  // such as labelBlock, then stays off the panel.
  editor.diagramBottom = int16_t(screenState.panelTop - 1);
  drawResultMenuBar();
  if (results.screenSaved) {
    putSaved(results.savedPanel, 0, screenState.panelTop, copyPut);
    // A window whose block went (deleted, or another model loaded) keeps no curve of it.
    for (int k = 1; k <= 2; ++k) {
      if (modelStore.resultBlock[k - 1] == 0) clearResultWindow(k);
    }
  } else {
    drawEmptyPanel();
  }
  // The diagram picture of the last visit is reused only if the model has not changed since then;
  // otherwise the picture already on the screen stays. The origin is put back along with it,
  // because the saved picture shows the blocks at that origin.
  if (results.screenSaved && !modelStore.modelChanged) {
    putSaved(results.savedDiagram, 0, 10, copyPut);
    modelStore.originX = results.savedOriginX;
    modelStore.originY = results.savedOriginY;
    // The area was kept without the cursor; it shows again where the cursor is now.
    toggleCursor();
  }
  // Cleared here so that at the exit the flag tells whether this visit changed the model.
  // runCommand keeps it intact across runs for the same reason.
  modelStore.modelChanged = false;
}

void leaveResultScreen(Visit& visit) {
  const int16_t maxX = screenState.maxX, maxY = screenState.maxY;
  // The diagram area is kept with the cursor hidden, so that a later visit with the cursor
  // elsewhere puts back no stale cursor picture.
  toggleCursor();
  results.savedPanel = saveAreaAlways(0, screenState.panelTop, maxX, maxY);
  results.savedDiagram = saveAreaAlways(0, 10, maxX, int16_t(screenState.panelTop - 1));
  toggleCursor();
  results.savedOriginX = modelStore.originX;
  results.savedOriginY = modelStore.originY;
  results.screenSaved = true;
  // The editor's own bottom edge must be back before redrawDiagram below, or the redraw would
  // still work with the shortened area.
  editor.diagramBottom = visit.editorBottom;
  putSaved(visit.editorScreen, 0, 0, copyPut);
  releaseImage(visit.editorScreen);
  // Compared before the origin is put back, since afterwards a scroll could no longer be noticed.
  // The cursor itself keeps its new place; only the origin returns to the old one.
  const bool moved = modelStore.originX != visit.originX || modelStore.originY != visit.originY ||
                     screenState.cursorX != visit.cursorX || screenState.cursorY != visit.cursorY;
  if (modelStore.modelChanged || moved) {
    // The cursor of the editor screen image is at the old place: redraw so that the picture
    // and the cursor agree.
    modelStore.originX = visit.originX;
    modelStore.originY = visit.originY;
    redrawDiagram();
  }
}

// ---- the run's screen hooks ----

void viewRunLabel(bool fresh, bool, bool inverted) {
  // A fresh run marks the F3 word, a continued one the F9 word.
  showMenuWord(fresh ? MenuWord::run : MenuWord::continued, inverted);
}

// Remembers whether the hint is on the screen, so that runCommand can wipe one that the run left
// behind.
bool stopHintShown = false;

void viewStopHint(bool shown) {
  stopHintShown = shown;
  const int16_t y = int16_t(screenState.maxY - 9);
  if (shown) {
    drawTextMode(2, y, notPut, cp866("  Стоп - по  ESC  "));
  } else {
    // The 18 blanks cover exactly the 18 characters of the hint, in its place at the foot of the
    // panel.
    drawText(2, y, std::string(18, ' '));
  }
}

void viewEmptyWindows() {
  // Windows that are empty or switched off are passed over, so a switched-off window keeps its old
  // curve through a new run.
  for (int k = 1; k <= 2; ++k) {
    if (modelStore.resultBlock[k - 1] > 0) drawResultWindow(k);
  }
}

void viewOpenTimeBox(const char* text) {
  // The area under the box is kept in results.timeBoxImage until viewCloseTimeBox puts it back and
  // releases it, so each opening needs its closing.
  results.timeBoxImage = saveAreaAlways(210, 125, 430, 139);
  clearArea(210, 125, 430, 139);
  setColor(15);
  rectangle(213, 126, 427, 138);
  // Thickens the two sides to three pixels each: x 213 to 215 on the left and 425 to 427 on the
  // right.
  for (int dx = 0; dx < 3; ++dx) {
    line(int16_t(213 + dx), 126, int16_t(213 + dx), 138);
    line(int16_t(427 - dx), 126, int16_t(427 - dx), 138);
  }
  drawTextInBox(218, 129, 422, 137, text);
  invertArea(210, 125, 430, 139);
}

// Waits until a key is there but does not read it, so the same key is still waiting for whoever
// reads next.
void viewCloseTimeBox() {
  while (!keyPressed()) delayMs(20);
  putSaved(results.timeBoxImage, 210, 125, copyPut);
  releaseImage(results.timeBoxImage);
}

// The offer's texts: records 64 to 74 in order. 73 and 74 also belong to the settings
// dialogue's method text, so the offer reads its copy from 115 on.
constexpr int offerFirstRecord = 115;

// Maps a record number to its copy: 64 becomes 115 and 74 becomes 125.
std::string offerLine(int record) { return getMessage(offerFirstRecord + (record - 64)); }

// Returns true only when the answer was Y and the result file could be created. All three ways out
// go through leaveTextScreen, so the graphics screen is back before the run goes on.
bool viewOfferDiskMode(int fittingSeries, int count) {
  enterTextScreen();
  gotoXY(3, 6);
  writeLine(offerLine(64));
  writeText(offerLine(65) + rightAligned(fittingSeries, 4) + offerLine(66) +
            rightAligned(count, 4));
  writeLine(offerLine(67));
  for (int r = 68; r <= 73; ++r) writeLine(offerLine(r));
  gotoXY(12, 15);
  setTextColour(14);
  writeText(offerLine(74));
  reportError(1);
  readKeyCode();
  // The character is taken from lastKeyChar, which goes with the key just read. Anything but Y or
  // y, ESC included, declines the offer.
  const uint8_t answer = screenState.lastKeyChar;
  if (answer != 'Y' && answer != 'y') {
    leaveTextScreen();
    return false;
  }
  writeText("Y");
  // Set to 0 first so that an older failure is not reported as this one. The value is copied right
  // after the call, before the window output can change it.
  errno = 0;
  if (!createResultFile()) {
    const int code = errno;
    textFrameWindow(10, 17, 70, 20, 15, 4, true, 0);
    gotoXY(2, 1);
    writeText("Disk ERROR " + std::to_string(code) + "  Press any key...");
    reportError(23);
    readKeyCode();
    leaveTextScreen();
    return false;
  }
  leaveTextScreen();
  return true;
}

void showBlockBlinking(int n) { showBlock(n, 2); }

// ---- window commands ----

int otherWindow(int k) { return k == 1 ? 2 : 1; }

// Negative entries never match a positive n, so the block of a switched-off window does not count.
bool isWindowBlock(int n) {
  return n > 0 && (modelStore.resultBlock[0] == n || modelStore.resultBlock[1] == n);
}

// The window's scale from its block's series, the frame, and the curve in full.
void redrawWindowInFull(int k) {
  // Before any run the range is -0.5 to 1.5, so the new frame is labelled 1.5, 1, 0.5, 0 and -0.5.
  const ValueRange range = seriesRange(modelStore.resultBlock[k - 1]);
  results.windowMin[k - 1] = range.min;
  results.windowMax[k - 1] = range.max;
  drawResultWindow(k);
  // The raised flag sends plotResultWindow to its full drawing, which sets a scale with a margin
  // and lowers the flag again. Without recorded series it returns at once and the frame drawn
  // above stays empty.
  runState.graphsCompressed = true;
  plotResultWindow(k);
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

// A run changes no model: the preparation inside it discards the derived data, which also
// marks the model changed and unsaved, so the flags of before are put back.
void runCommand(bool fresh, bool fast) {
  const bool changed = modelStore.modelChanged, saved = modelStore.modelSaved;
  startRun(fresh, fast);
  // An overflow ends the run without the time display, which also clears the stop hint.
  if (stopHintShown) viewStopHint(false);
  modelStore.modelChanged = changed;
  modelStore.modelSaved = saved;
}

// The command table takes functions without arguments, so each pairing of the two flags has its
// own small function.
void startFresh() { runCommand(true, false); }
void startContinued() { runCommand(false, false); }
void startFreshFast() { runCommand(true, true); }
void startContinuedFast() { runCommand(false, true); }

void helpCommand() { helpOnTopic(2); }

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

void wireRunView() {
  runView.showRunLabel = viewRunLabel;
  runView.showStopHint = viewStopHint;
  runView.showStartTime = showTimeField;
  runView.showEndTime = showEndTimeField;
  runView.showSimTime = showTimeField;
  runView.drawEmptyWindows = viewEmptyWindows;
  runView.redrawWindows = plotBothWindows;
  runView.openTimeBox = viewOpenTimeBox;
  runView.closeTimeBox = viewCloseTimeBox;
  runView.offerDiskMode = viewOfferDiskMode;
  wireDiskStore();
  engineHost.showBlock = showBlockBlinking;
}

void assignWindows() {
  // With no block there is nothing to pick.
  if (blockCount() == 0) return;
  showMenuWord(MenuWord::window, true);
  // Alternates between 2 and 3, and the value less 1 is the window to begin with: 2 becomes 3 for
  // window 2, 3 becomes 2 for window 1. The results menu stores 5 or 7 in the same variable, after
  // which the next pick begins with window 1.
  results.firstWindowToggle = results.firstWindowToggle == 2 ? 3 : 2;
  int k = results.firstWindowToggle - 1;
  // A block under the cursor goes before the alternation: the pick starts on it and with window 1.
  const int under = blockUnderCursor();
  if (under > 0) {
    results.pickBlock = int16_t(under);
    k = 1;
  } else if (modelStore.resultBlock[k - 1] > 0) {
    showBlock(modelStore.resultBlock[k - 1], 0);
    results.pickBlock = modelStore.resultBlock[k - 1];
    labelWindowBlocks();
  } else {
    results.pickBlock = 1;
  }
  int assigned = 0;
  while (assigned < 2) {
    // A switched-off window takes no block. With entries -3 and 5 both rounds go to window 2, so a
    // second Enter replaces the block chosen by the first.
    if (modelStore.resultBlock[k - 1] < 0) k = otherWindow(k);
    // The arrow keys and Enter step the number without a check, so it can stand at 0 or one past
    // the last block until it is wrapped here.
    results.pickBlock = wrapBlock(results.pickBlock);
    showBlock(results.pickBlock, 2);
    const KeyCode key = readKeyCode();
    if (key == keyLeft || key == keyRight) {
      showBlock(results.pickBlock, 3);
      // Mode 3 draws the block without its tag, so a block that belongs to a window needs its tag
      // drawn again.
      if (isWindowBlock(results.pickBlock)) labelWindowBlocks();
      results.pickBlock = int16_t(results.pickBlock + (key == keyLeft ? -1 : 1));
    } else if (key == keyEsc) {
      showBlock(results.pickBlock, 3);
      labelWindowBlocks();
      break;
    } else if (key == keyEnter) {
      showBlock(results.pickBlock, 3);
      // The old tag is removed before the entry is overwritten, while the number is still known.
      // If the other window shows the same block, labelWindowBlocks gives it that window's tag
      // again.
      const int old = modelStore.resultBlock[k - 1];
      if (old > 0) labelBlock(old, ' ', ' ');
      modelStore.resultBlock[k - 1] = results.pickBlock;
      labelWindowBlocks();
      redrawWindowInFull(k);
      // Moves on to the next block, so two Enters in a row on block 4 give 4 to one window and 5
      // to the other.
      results.pickBlock = int16_t(results.pickBlock + 1);
      k = otherWindow(k);
      ++assigned;
    }
  }
  showMenuWord(MenuWord::window, false);
}

void switchWindow() {
  int16_t* blocks = modelStore.resultBlock;
  if (!runState.runStarted || (blocks[0] == 0 && blocks[1] == 0)) return;
  // At most one window can be switched off through this command: while one is off, it offers only
  // that window for switching on, and a key other than Enter leaves it off.
  if (blocks[0] < 0 || blocks[1] < 0) {
    const int k = blocks[0] < 0 ? 1 : 2;
    blinkWindow(k);
    if (readKeyCode() != keyEnter) return;
    const int n = -blocks[k - 1];
    blocks[k - 1] = int16_t(n);
    const BlockIdentity& id = results.offBlockIdentity;
    // A deletion or another model may have given the number to a different block, so type and
    // position must match as well. The test against blockCount comes first, so that getBlock is
    // not asked for a number past the end.
    if (n <= blockCount() && getBlock(n).type == id.type && getBlock(n).x == id.x &&
        getBlock(n).y == id.y) {
      showBlock(n, 3);
      labelWindowBlocks();
      redrawWindowInFull(k);
    } else {
      // The block is gone, so the window becomes empty and is left with a bare frame.
      blocks[k - 1] = 0;
      drawResultWindow(k);
    }
    return;
  }
  int k = blocks[0] > 0 ? 1 : 2;
  for (;;) {
    blinkWindow(k);
    const KeyCode key = readKeyCode();
    // The arrows go to the other window only if it has a block, so k stays on a positive entry.
    if ((key == keyLeft || key == keyRight) && blocks[otherWindow(k) - 1] > 0) {
      k = otherWindow(k);
    } else if (key == keyEsc) {
      return;
    } else if (key == keyEnter) {
      const int n = blocks[k - 1];
      showBlock(n, 3);
      const BlockNode& block = getBlock(n);
      results.offBlockIdentity = BlockIdentity{block.type, block.x, block.y};
      // The sign switches the window off and keeps the number for the way back. The curve stays on
      // the screen; only the window number changes from inverted to normal.
      blocks[k - 1] = int16_t(-n);
      const char text[4] = {' ', char('0' + k), ' ', 0};
      drawTextMode(int16_t(windowLeft(k) + 211), int16_t(screenState.maxY - 8), copyPut, text);
      return;
    }
  }
}

void rescaleWindows() {
  if (!seriesExist() || !runState.runStarted) return;
  for (int k = 1; k <= 2; ++k) {
    const int block = modelStore.resultBlock[k - 1];
    if (block <= 0) continue;
    const ValueRange range = seriesRange(block);
    if (range.min != results.windowMin[k - 1] || range.max != results.windowMax[k - 1]) {
      // Raised for each window anew, because the full drawing of window 1 lowers it.
      runState.graphsCompressed = true;
      plotResultWindow(k);
    }
  }
}

void simulationMenu() {
  Visit visit;
  enterResultScreen(visit);
  wireRunView();
  using Command = void (*)();
  // Indexed by key code up to keyOther; an entry left null is a key without a command here.
  Command commands[keyOther + 1] = {};
  commands[keyF1] = helpCommand;
  commands[keyF2] = editSettings;
  commands[keyF3] = startFresh;
  commands[keyF4] = blockEdit;
  commands[keyF5] = assignWindows;
  commands[keyF6] = chooseViewerBlocks;
  commands[keyF7] = resultsMenu;
  commands[keyF8] = rescaleWindows;
  commands[keyF9] = startContinued;
  // Offsets from Alt-F1 count from 0, so + 2 is Alt-F3, + 4 is Alt-F5, + 7 is Alt-F8 and + 8 is
  // Alt-F9.
  commands[keyAltF1 + 2] = startFreshFast;
  commands[keyAltF1 + 4] = switchWindow;
  commands[keyAltF1 + 7] = autoRescaleCommand;
  commands[keyAltF1 + 8] = startContinuedFast;
  for (;;) {
    waitKeyBlinking();
    const KeyCode key = readKeyCode();
    if (key == keyEsc) break;
    const int16_t before[2] = {modelStore.resultBlock[0], modelStore.resultBlock[1]};
    if (commands[key] != nullptr) commands[key]();
    // Gets every key but ESC, even one that has just run a command.
    cursorCommand(key);
    // Del (here or in block editing) may take a window's block: its curve goes with it.
    for (int k = 1; k <= 2; ++k) {
      if (before[k - 1] != 0 && modelStore.resultBlock[k - 1] == 0) clearResultWindow(k);
    }
  }
  leaveResultScreen(visit);
  // The hooks draw on the result screen, so they are taken down once the editor's picture is back.
  resetRunView();
}

}  // namespace trox

// Graphics -> text -> graphics, with the one saved image of the whole screen.
#include "ui/text_screen_switch.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "ui/clear_area.h"
#include "ui/colours.h"
#include "ui/text_windows.h"

namespace trox {

TextScreenSwitch textScreenSwitch;

namespace {

void copyWholeScreen() {
  resaveArea(textScreenSwitch.savedGraphicsScreen, 0, 0, getMaxX(), getMaxY());
}

}  // namespace

void resetTextScreenSwitch() { textScreenSwitch = TextScreenSwitch{}; }

void reserveTextScreenImage() { copyWholeScreen(); }

void enterTextScreen() {
  copyWholeScreen();
  textScreenSwitch.copyHoldsCovered = false;
  restoreCrtMode();
  textFrameWindow(1, 1, 80, 24, 14, 1, true, 0);
  window(3, 2, 78, 23);
  gotoXY(1, 1);
  setTextColour(15);
}

void leaveTextScreen() {
  window(1, 1, consoleColumns, consoleRows);
  // Graphics mode must be set again before putSaved() can draw the picture.
  setGraphMode(getGraphMode());
  putSaved(textScreenSwitch.savedGraphicsScreen, 0, 0, copyPut);
}

void beginScreenCopyLoan() {
  TextScreenSwitch& t = textScreenSwitch;
  // Windows open over each other: only the first finds the screen as it was under them all.
  if (t.windowsOnCopy++ == 0) {
    copyWholeScreen();
    t.copyHoldsCovered = true;
  }
}

void uncoverFromScreenCopy(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const TextScreenSwitch& t = textScreenSwitch;
  if (!t.copyHoldsCovered) {
    clearArea(x1, y1, x2, y2);
    return;
  }
  const ViewPort previous = getViewSettings();
  setViewPort(x1, y1, x2, y2, true);
  putSaved(t.savedGraphicsScreen, int16_t(-x1), int16_t(-y1), copyPut);
  setViewPort(previous.x1, previous.y1, previous.x2, previous.y2, previous.clip);
}

void endScreenCopyLoan() {
  TextScreenSwitch& t = textScreenSwitch;
  if (t.windowsOnCopy > 0 && --t.windowsOnCopy == 0) t.copyHoldsCovered = false;
}

}  // namespace trox

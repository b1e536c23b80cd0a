// Graphics -> text -> graphics, with the one saved image of the whole screen.
#include "ui/text_screen_switch.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "ui/colours.h"
#include "ui/screen_state.h"
#include "ui/text_windows.h"

namespace trox {

TextScreenSwitch textScreenSwitch;

void resetTextScreenSwitch() { textScreenSwitch = TextScreenSwitch{}; }

void enterTextScreen() {
  const ScreenState& s = screenState;
  // The picture has to be saved before restoreCrtMode() leaves graphics mode.
  resaveArea(textScreenSwitch.savedGraphicsScreen, 0, 0, s.maxX, s.maxY);
  restoreCrtMode();
  textFrameWindow(1, 1, 80, 24, 14, 1, true, 0);
  // Narrower than the window textFrameWindow leaves, which would be 2..80 x 2..24 and take in the
  // right and bottom frame lines.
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

}  // namespace trox

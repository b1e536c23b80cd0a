// Graphics start: the mode, the defaults and the layout values every screen is placed by.
#include "ui/graphics_start.h"

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/platform_main.h"
#include "ui/screen_state.h"

namespace trox {

// Starts the CGA high-resolution mode and derives the shared layout in screenState from the
// reported screen limits, so the mode must be set before computeLayout runs. With maxY = 199 the
// panel starts at 148, the palette rows at 153 and 176, and the diagram ends at 147.
void computeLayout() {
  ScreenState& s = screenState;
  s.maxX = getMaxX();
  s.maxY = getMaxY();
  s.panelRight = s.maxX;
  s.panelTop = int16_t(s.maxY - 51);
  s.panelBoxTop = int16_t(s.panelTop + 2);
  s.panelBottom = s.maxY;
  s.paletteRowTop = int16_t(s.panelTop + 5);
  s.paletteRow2Top = int16_t(s.paletteRowTop + 23);
  s.diagramRight = int16_t(s.maxX - 1);
  s.diagramBottom = int16_t(s.panelTop - 1);
  s.screenImageSize = imageSize(0, 0, s.maxX, s.maxY);
  s.cursorX = int16_t(s.maxX / 10);
  s.cursorY = int16_t(s.maxY / 6);
}

void startGraphics() {
  initGraph(cgaDriver, cgaHiMode, "");
  int16_t result = graphResult();
  // A failed start ends the program with code 1 before any layout is computed.
  if (result != grOk) {
    writeLine(graphErrorMsg(result));
    endProgram(1);
  }
  graphDefaults();
  setTextJustify(leftText, topText);
  computeLayout();
}

}  // namespace trox

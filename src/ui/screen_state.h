// The toolkit's global screen state: layout values of the graphics screen, the diagram cursor,
// the sound switch, the last raw key and the display kind.
#pragma once

#include <cstdint>

namespace trox {

struct ScreenState {
  // Layout of the graphics screen, computed by startGraphics (values for 640 x 200).
  int16_t maxX = 639, maxY = 199;
  int16_t panelTop = 148;        // line between the diagram area and the palette panel
  int16_t panelBoxTop = 150;     // top edge of the palette panel's rectangle
  int16_t paletteRowTop = 153;   // top of the first shown row of block pictures
  int16_t paletteRow2Top = 176;  // top of the second shown row
  int16_t panelRight = 639, panelBottom = 199;
  int16_t diagramRight = 638;    // right edge of the diagram window
  int16_t diagramBottom = 147;   // bottom edge of the diagram window while the palette shows
  uint32_t screenImageSize = 0;  // bytes of a saved image of the whole graphics screen
  // The diagram cursor.
  int16_t cursorX = 63, cursorY = 33;
  uint8_t cursorKind = 0;  // 0 plain cursor, 1..4 pen right, left, up, down
  bool soundOn = true;
  uint8_t lastKeyChar = 0;  // raw code of the last key: the character or the scan code
  bool colourDisplay = true;
  uint8_t monoBackground = 0;  // background last chosen under the monochrome mapping
};
extern ScreenState screenState;

// Puts the screen state back to its start values.
void resetScreenState();

}  // namespace trox

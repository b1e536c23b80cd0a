// Colours of the text screen, mapped to white on black or black on white on a monochrome display.
#pragma once

#include <cstdint>

namespace trox {

// Text colour 0..15 (+128 blinking); on a monochrome display the contrast of the background.
void setTextColour(uint8_t colour);
// Background colour; on a monochrome display blue becomes black, anything else white.
void setBackColour(uint8_t colour);
// setTextColour(fg) then setBackColour(bg).
void setColours(uint8_t foreground, uint8_t background);

}  // namespace trox

// The information box: a framed box of message records under a title, with a blinking prompt,
// shown until a key is pressed.
#pragma once

#include <cstdint>

namespace trox {

// Shows records firstRecord.. (recordCount of them) at (x, y) until a key is pressed, restores
// the screen and reads the key into screenState.lastKeyChar.
void infoBox(int16_t x, int16_t y, int firstRecord, int recordCount);

}  // namespace trox

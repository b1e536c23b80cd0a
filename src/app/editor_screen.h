// The editor screen as the program first shows it: menu bar, diagram frame and the block
// palette panel with rows 1 and 2. A stand-in until the diagram editor draws its own.
#pragma once

#include <cstdint>

namespace trox {

// x of the picture at column c (from 1) of palette row r (1 to 5): pictures from x 3, each
// followed by a gap of 2 pixels.
int16_t paletteItemLeft(int row, int column);
// Menu bar, the frame (1, 10)-(maxX, maxY) and the palette panel below panelTop.
void drawEditorScreenAtStart();

}  // namespace trox

// The block palette: the panel of block pictures at the bottom of the screen with its two shown
// rows, block selection (F2) with placement at the pen and chaining, and pinning (F6).
#pragma once

#include <cstdint>

#include "model/key_code.h"
#include "ui/saved_image.h"

namespace trox {

struct PaletteState {
  bool palettePinned = false;
  bool shown = false;           // the panel shows the palette (the diagram stops above it)
  uint8_t paletteFirstRow = 1;  // first of the two shown rows, 1 to 4
  int16_t paletteRow = 1, paletteColumn = 1, paletteLine = 1;
  SavedImage underPaletteImage;  // the panel area without the palette
  SavedImage paletteImage;       // and with it
};
extern PaletteState palette;

void resetPalette();

// Number of types in palette row r (1 to 5), the type at column c, the x of its picture.
int paletteRowLength(int row);
int paletteType(int row, int column);
int16_t paletteItemX(int row, int column);
// The type under the highlight.
int highlightedType();

// Moves the highlight for a navigation key (arrows, PgUp, PgDn, Home, End); true when the key
// is one of them. Only the state changes; the caller draws.
bool movePaletteHighlight(KeyCode key);

// Room for a block of type t at the cursor with the pen in a direction: its picture between the
// window's top and bottom, and its output stub inside the window.
bool blockFits(int type, int cursorX, int cursorY, int direction, int diagramBottom,
               int diagramRight);

// Draws the panel at start (rows 1 and 2) and saves it with and without the palette.
void paletteStart();
void showPalette();
void hidePalette();
// Clears the rows area and draws the two shown rows.
void drawPaletteRows();
// Draws the highlighted item inverted, or normally again.
void drawHighlight(bool on);
// F2: choose types from the palette and place them at the pen.
void blockSelection();
// Places a block of type t at the cursor (Enter in block selection).
void placeBlock(int type);
// F6: pins or unpins the palette.
void togglePalettePin();

}  // namespace trox

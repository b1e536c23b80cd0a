// The block palette and the placement of blocks at the pen.
#include "editor/palette.h"

#include <string>

#include "editor/diagram.h"
#include "editor/editor_state.h"
#include "editor/parameter_entry.h"
#include "editor/pen.h"
#include "model/catalogue.h"
#include "model/model_store.h"
#include "platform/graphics.h"
#include "session/program_engine.h"
#include "sim/derived_data.h"
#include "ui/cp866_text.h"
#include "ui/cursor.h"
#include "ui/error_report.h"
#include "ui/glyph_text.h"
#include "ui/info_box.h"
#include "ui/key_reader.h"
#include "ui/menu_bar.h"
#include "ui/picture_file.h"
#include "ui/screen_state.h"
#include "ui/text_screen_switch.h"

namespace trox {

// Runs the panel of block pictures: it keeps a window of two rows over a five-row table, moves a
// highlight through it and places the highlighted type at the pen. blockSelection is the key loop;
// movePaletteHighlight changes the numbers in this shared state, and drawPaletteRows and
// drawHighlight bring the screen into line with them. placeBlock hands over to the parameter entry
// on the text screen, then appends the block and leaves the pen on its output, so that the next
// Enter chains another block. The panel is shown and hidden by swapping two saved images, hence
// paletteStart has to run before showPalette or hidePalette.
PaletteState palette;

void resetPalette() { palette = PaletteState{}; }

namespace {

// First help record of each type's help text is 479 + blockHelpStart[t]; type 52 has 15.
constexpr int16_t blockHelpStart[blockTypeCount + 2] = {
    0,   1,   14,  21,  30,  40,  49,  58,  67,  76,  86,  96,  106, 115, 118, 121, 124, 127,
    130, 133, 136, 139, 144, 150, 156, 162, 168, 174, 183, 194, 204, 213, 223, 231, 239, 247,
    256, 265, 271, 277, 282, 285, 288, 294, 302, 315, 328, 341, 353, 365, 378, 391, 401, 416};

// Line is the place within the window, 1 or 2, not the table row; the second line starts 23 pixels
// below the first.
int16_t rowTop(int line) { return int16_t(screenState.paletteRowTop + 23 * (line - 1)); }

void fixLine() {
  palette.paletteLine = int16_t(palette.paletteRow - palette.paletteFirstRow + 1);
  const int length = paletteRowLength(palette.paletteRow);
  if (palette.paletteColumn > length) palette.paletteColumn = int16_t(length);
}

// The window scrolls up only when the highlight would leave it at the top; at row 1 nothing
// changes.
void rowUp() {
  if (palette.paletteRow <= 1) return;
  --palette.paletteRow;
  if (palette.paletteRow < palette.paletteFirstRow)
    palette.paletteFirstRow = uint8_t(palette.paletteRow);
}

// The window follows once the highlight passes its second line, and stops at first row 4 so that
// rows 4 and 5 fill it.
void rowDown() {
  if (palette.paletteRow >= 5) return;
  ++palette.paletteRow;
  if (palette.paletteRow > palette.paletteFirstRow + 1 && palette.paletteFirstRow < 4)
    ++palette.paletteFirstRow;
}

void drawStatusLine() {
  std::string text = cp866("F1-Пoмoщь") + std::string(8, ' ');
  text += "\x1b\xc4  \xc4\x1a  \x18  \x19  \x11\xc4\xd9";
  text += cp866(" -Выбор блока          ESC-Boзвpaт");
  drawTextInBox(0, 0, screenState.maxX, 9, text);
  struct Cell {
    int16_t x, width;
  };
  // Pixel ranges of the key names in the line above, at 8 pixels a character. The F1 text takes 9
  // characters and 8 blanks follow, so the left arrow begins at 17 * 8 = 136. A change to the
  // wording or the blanks means working these out again.
  constexpr Cell cells[] = {{0, 16},  {136, 16}, {168, 16}, {200, 9},
                            {224, 9}, {248, 24}, {456, 24}};
  for (const Cell& c : cells) invertArea(c.x, 0, int16_t(c.x + c.width - 1), 8);
}

// With no source the placement check will turn the pen to the right, so the room is that of
// a block placed to the right.
int placementDirection() {
  return pen.penSource == 0 ? int(directionRight) : int(pen.penDirection);
}

}  // namespace

// Counts the entries that are not 0. paletteType uses this count as the limit for its column
// index, so the zeros of a short row must stand at its end. Rows outside the table give 0.
int paletteRowLength(int row) {
  if (row < 1 || row > int(BlockPalette.size())) return 0;
  int length = 0;
  for (int8_t type : BlockPalette[row - 1])
    if (type != 0) ++length;
  return length;
}

// Returns 0 for a place outside the table, which drawHighlight takes as nothing to draw.
int paletteType(int row, int column) {
  if (column < 1 || column > paletteRowLength(row)) return 0;
  return BlockPalette[row - 1][column - 1];
}

// Adds up the widths of the items to the left, with 2 pixels between neighbours: after a first
// block 40 wide, the second picture starts at 3 + 40 + 2 = 45.
int16_t paletteItemX(int row, int column) {
  int x = 3;
  for (int c = 1; c < column; ++c) x += blockWidth(paletteType(row, c)) + 2;
  return int16_t(x);
}

int highlightedType() { return paletteType(palette.paletteRow, palette.paletteColumn); }

// Left and right wrap around within the row, while up and down stop at the first and last row. An
// unknown key returns before fixLine with the state untouched.
bool movePaletteHighlight(KeyCode key) {
  PaletteState& p = palette;
  const int length = paletteRowLength(p.paletteRow);
  switch (key) {
    case keyLeft:
      p.paletteColumn = int16_t(p.paletteColumn <= 1 ? length : p.paletteColumn - 1);
      break;
    case keyRight:
      p.paletteColumn = int16_t(p.paletteColumn >= length ? 1 : p.paletteColumn + 1);
      break;
    case keyUp:
      rowUp();
      break;
    case keyDown:
      rowDown();
      break;
    case keyPgUp:
      // With first row 1 or 2 there is no full page above, so the key acts as a single step up.
      // From first row 4 the window goes to 2 and the highlight to row 2.
      if (p.paletteFirstRow <= 2) {
        rowUp();
      } else {
        p.paletteFirstRow = uint8_t(p.paletteFirstRow - 2);
        p.paletteRow = p.paletteFirstRow;
      }
      break;
    case keyPgDn:
      // The window cannot go below first row 4, so there the key is a single step down.
      if (p.paletteFirstRow >= 4) {
        rowDown();
      } else {
        p.paletteFirstRow = uint8_t(p.paletteFirstRow + 2 > 4 ? 4 : p.paletteFirstRow + 2);
        // A page that reaches the end puts the highlight on the last row: first row 2 gives window
        // 4 and row 5, while first row 1 gives window 3 and row 3.
        p.paletteRow = p.paletteFirstRow == 4 ? 5 : p.paletteFirstRow;
      }
      break;
    case keyHome:
      p.paletteFirstRow = 1;
      p.paletteRow = 1;
      p.paletteColumn = 1;
      break;
    case keyEnd:
      p.paletteFirstRow = 4;
      p.paletteRow = 5;
      p.paletteColumn = int16_t(paletteRowLength(5));
      break;
    default:
      return false;
  }
  fixLine();
  return true;
}

// The block is centred vertically on the cursor: height 20 at y 100 needs 90 to 111 inside the
// window. Sideways it needs its width plus the 35 pixels of output line that placeBlock draws, so
// width 40 at x 500 needs a right edge beyond 575. For the pen directions up and down just the
// height is tested.
bool blockFits(int type, int cursorX, int cursorY, int direction, int diagramBottom,
               int diagramRight) {
  const int h = blockHeight(type), w = blockWidth(type);
  if (cursorY - h / 2 < diagramTop || cursorY + h / 2 + 1 > diagramBottom) return false;
  if (direction == directionRight && !(cursorX + w + 35 < diagramRight)) return false;
  if (direction == directionLeft && !(cursorX - (w + 35) > diagramLeft)) return false;
  return true;
}

void drawPaletteRows() {
  const ScreenState& s = screenState;
  // The view port confines the clearing to the rows area inside the panel frame. It is set back to
  // the whole screen because the pictures below are placed in screen coordinates.
  setViewPort(2, s.paletteRowTop, int16_t(s.maxX - 1), int16_t(s.maxY - 2), true);
  clearViewPort();
  setViewPort(0, 0, s.maxX, s.maxY, true);
  if (!pictures.loaded) return;
  const int first = palette.paletteFirstRow > 4 ? 4 : palette.paletteFirstRow;
  for (int line = 1; line <= 2; ++line) {
    const int row = first + line - 1;
    for (int c = 1; c <= paletteRowLength(row); ++c)
      putImage(paletteItemX(row, c), rowTop(line), blockPicture(paletteType(row, c)), copyPut);
  }
}

// Both modes overwrite the picture instead of combining with it, so a repeated call does no harm.
// The place comes from the current state, so the old item must be drawn normal before the
// highlight moves.
void drawHighlight(bool on) {
  const int type = highlightedType();
  if (!pictures.loaded || type == 0) return;
  putImage(paletteItemX(palette.paletteRow, palette.paletteColumn), rowTop(palette.paletteLine),
           blockPicture(type), on ? notPut : copyPut);
}

void paletteStart() {
  const ScreenState& s = screenState;
  // The first image must be taken before the panel is drawn and the second after it, since
  // showPalette and hidePalette exchange the two.
  palette.underPaletteImage = saveAreaAlways(1, s.panelTop, s.maxX, s.maxY);
  setViewPort(1, s.panelTop, s.maxX, s.maxY, true);
  clearViewPort();
  setViewPort(0, 0, s.maxX, s.maxY, true);
  setColor(15);
  line(1, s.panelTop, s.maxX, s.panelTop);
  rectangle(1, s.panelBoxTop, s.panelRight, s.panelBottom);
  drawPaletteRows();
  palette.paletteImage = saveAreaAlways(1, s.panelTop, s.maxX, s.maxY);
  palette.palettePinned = false;
  palette.shown = true;
  editor.diagramBottom = s.diagramBottom;
}

// Saves what the panel area holds now before covering it, so that hidePalette brings back the
// current diagram and not the one from the start.
void showPalette() {
  const ScreenState& s = screenState;
  if (palette.shown) return;
  resaveArea(palette.underPaletteImage, 1, s.panelTop, s.maxX, s.maxY);
  putSaved(palette.paletteImage, 1, s.panelTop, copyPut);
  palette.shown = true;
  editor.diagramBottom = s.diagramBottom;
}

// The palette is saved as it stands, so the highlight should be off by now: togglePalettePin shows
// this image again without redrawing the rows.
void hidePalette() {
  const ScreenState& s = screenState;
  if (!palette.shown) return;
  resaveArea(palette.paletteImage, 1, s.panelTop, s.maxX, s.maxY);
  putSaved(palette.underPaletteImage, 1, s.panelTop, copyPut);
  palette.shown = false;
  editor.diagramBottom = int16_t(s.maxY - 2);
}

void placeBlock(int type) {
  ScreenState& s = screenState;
  if (!blockFits(type, s.cursorX, s.cursorY, placementDirection(), editor.diagramBottom,
                 diagramRightEdge())) {
    reportError(2);
    return;
  }
  std::vector<float> params;
  const uint8_t kindShown = s.cursorKind;
  enterTextScreen();
  const bool changed = parameterEntry(type, params, false);
  leaveTextScreen();
  if (pen.penActive && pen.penDirection != kindShown) {
    // The placement check turned the pen while the picture was saved with the old arrow.
    toggleCursor();
    s.cursorKind = pen.penDirection;
    toggleCursor();
  }
  if (!changed) return;

  toggleCursor();
  if (!pendingSegmentEmpty()) storePendingSegment();
  if (pen.penSource != 0) drawArrowhead(s.cursorX, s.cursorY, pen.penDirection);
  markModelChanged(programEngine());

  BlockNode block;
  block.type = int16_t(type);
  block.input1 = pen.penSource;
  block.params = std::move(params);
  const int w = blockWidth(type), h = blockHeight(type);
  const int sy = s.cursorY - h / 2;
  int sx;
  if (pen.penDirection == directionRight) {
    sx = s.cursorX;
    pen.penStartX = int16_t(sx + w);
    s.cursorX = int16_t(sx + w + 35);
  } else {
    sx = s.cursorX - w;
    pen.penStartX = int16_t(sx);
    s.cursorX = int16_t(sx - 35);
  }
  pen.penStartY = s.cursorY;
  pen.penEndX = s.cursorX;
  pen.penEndY = s.cursorY;
  block.x = int16_t(sx + programEngine().modelStore.originX);
  block.y = int16_t(sy + programEngine().modelStore.originY);
  appendBlock(programEngine(), std::move(block));
  drawBlock(blockCount(programEngine()), false);
  setColor(15);
  line(pen.penStartX, pen.penStartY, pen.penEndX, pen.penEndY);
  pen.penSource = int16_t(blockCount(programEngine()));
  toggleCursor();
}

void blockSelection() {
  // The cursor is drawn by exclusive-or and its picture reaches into the panel and the top
  // line: it is off whenever they are drawn, or its pixels would stay behind.
  toggleCursor();
  // The palette would cover the cursor: it moves up to the window's new bottom first.
  if (!palette.shown && screenState.cursorY > screenState.diagramBottom)
    screenState.cursorY = screenState.diagramBottom;
  if (!palette.palettePinned) showPalette();
  drawPaletteRows();
  toggleCursor();
  if (!pen.penActive && !penStartAtSegment()) {
    pen.penStartX = pen.penEndX = screenState.cursorX;
    pen.penStartY = pen.penEndY = screenState.cursorY;
    pen.penSource = 0;
    penOn();
  }
  toggleCursor();
  drawStatusLine();
  drawHighlight(true);
  toggleCursor();
  for (;;) {
    const KeyCode key = readKeyCode();
    if (key == keyF1) {
      const int t = highlightedType();
      infoBox(0, 0, 479 + blockHelpStart[t], blockHelpStart[t + 1] - blockHelpStart[t]);
      continue;
    }
    if (key == keyEnter) {
      placeBlock(highlightedType());
      continue;
    }
    if (key == keyEsc) {
      drawHighlight(false);
      toggleCursor();
      if (!palette.palettePinned) hidePalette();
      drawMenuBar();
      toggleCursor();
      break;
    }
    const uint8_t firstRow = palette.paletteFirstRow;
    drawHighlight(false);
    if (movePaletteHighlight(key) && palette.paletteFirstRow != firstRow) drawPaletteRows();
    drawHighlight(true);
  }
  if (pen.penSource == 0) penEnd();
}

void togglePalettePin() {
  if (palette.palettePinned) {
    palette.palettePinned = false;
    palette.shown = false;
    editor.diagramBottom = int16_t(screenState.maxY - 2);
    redrawDiagram();
    return;
  }
  if (screenState.cursorY > screenState.panelTop - 1) {
    reportError(11);
    return;
  }
  toggleCursor();
  showPalette();
  toggleCursor();
  palette.palettePinned = true;
}

}  // namespace trox

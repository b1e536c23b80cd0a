// The palette: its navigation keys, the room check, placement and chaining, pinning.
#include "editor/palette.h"

#include "editor_test_support.h"
#include "session/program_engine.h"

namespace trox {
namespace {

class PaletteTest : public ::testing::Test {
 protected:
  void SetUp() override { startEditorForTest(); }
  void highlight(int firstRow, int row, int column) {
    palette.paletteFirstRow = uint8_t(firstRow);
    palette.paletteRow = int16_t(row);
    palette.paletteColumn = int16_t(column);
    palette.paletteLine = int16_t(row - firstRow + 1);
  }
};

TEST_F(PaletteTest, NavigationKeysMoveTheHighlightAndTheShownRows) {
  struct Case {
    const char* what;
    int firstRow, row, column;
    KeyCode key;
    int wantFirst, wantRow, wantColumn, wantType;
  };
  // Rows differ in length, so a vertical move may have to cut the column: row 2 reaches column 11,
  // row 3 ends at 9. PgDn shifts by two rows and keeps the line, from row 3 to 5 or from 1 to 3,
  // whereas PgUp from row 5 ends on the upper line, row 2. Types do not follow the position:
  // column 10 of row 1 is type 11.
  const Case cases[] = {
      {"Right on the last of row 3 wraps", 2, 3, 9, keyRight, 2, 3, 1, 47},
      {"Left on the first of row 1 wraps", 1, 1, 1, keyLeft, 1, 1, 10, 11},
      {"End shows rows 4 and 5", 1, 1, 1, keyEnd, 4, 5, 10, 42},
      {"Home shows rows 1 and 2", 4, 5, 3, keyHome, 1, 1, 1, 1},
      {"Down cuts the column to row 3", 1, 2, 11, keyDown, 2, 3, 9, 19},
      {"Down stays on row 5", 4, 5, 2, keyDown, 4, 5, 2, 34},
      {"Up moves the rows up", 2, 2, 4, keyUp, 1, 1, 4, 4},
      {"Up stays on row 1", 1, 1, 2, keyUp, 1, 1, 2, 2},
      {"PgDn from rows 2-3 to rows 4-5, row 5", 2, 3, 1, keyPgDn, 4, 5, 1, 33},
      {"PgDn from rows 1-2 to rows 3-4, row 3", 1, 1, 1, keyPgDn, 3, 3, 1, 47},
      {"PgDn on rows 4-5 acts as Down", 4, 4, 1, keyPgDn, 4, 5, 1, 33},
      {"PgUp from rows 4-5 to rows 2-3", 4, 5, 1, keyPgUp, 2, 2, 1, 10},
      {"PgUp on rows 2-3 acts as Up", 2, 3, 1, keyPgUp, 2, 2, 1, 10},
  };
  for (const Case& c : cases) {
    highlight(c.firstRow, c.row, c.column);
    // The result tells that the key was a navigation key, not that the highlight moved: Down on
    // row 5 also returns true.
    EXPECT_TRUE(movePaletteHighlight(c.key)) << c.what;
    EXPECT_EQ(palette.paletteFirstRow, c.wantFirst) << c.what;
    EXPECT_EQ(palette.paletteRow, c.wantRow) << c.what;
    EXPECT_EQ(palette.paletteColumn, c.wantColumn) << c.what;
    EXPECT_EQ(palette.paletteLine, c.wantRow - c.wantFirst + 1) << c.what;
    EXPECT_EQ(highlightedType(), c.wantType) << c.what;
  }
  EXPECT_FALSE(movePaletteHighlight(keyF7));
}

TEST_F(PaletteTest, RoomCheckKeepsPictureAndStubInTheWindow) {
  struct Case {
    const char* what;
    int x, y, direction;
    bool fits;
  };
  // The test pictures are 30 wide and 15 high, start 7 above the given y, and carry a stub of 35.
  // At y = 139 the picture ends at 139 - 7 + 15 = 147, which still fits. To the right, 572 + 30 +
  // 35 = 637 fits but 638 does not; to the left, 68 - 65 = 3 fits but 2 does not.
  const Case cases[] = {
      {"plain", 100, 60, directionRight, true},
      {"top edge", 100, 18, directionRight, true},
      {"above the top", 100, 17, directionRight, false},
      {"bottom edge", 100, 139, directionRight, true},
      {"below the bottom", 100, 140, directionRight, false},
      {"stub reaches the right edge", 573, 60, directionRight, false},
      {"stub just inside", 572, 60, directionRight, true},
      {"left, too near the left edge", 67, 60, directionLeft, false},
      {"left, just room", 68, 60, directionLeft, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(blockFits(3, c.x, c.y, c.direction, 147, 638), c.fits) << c.what;
}

TEST_F(PaletteTest, EnterPlacesTheBlockOnThePenAndChainsTheNext) {
  cursorAt(100, 60);
  highlight(1, 1, 3);  // type 3
  // Enter places type 3 (the entry takes its defaults with Enter); Left goes to type 2,
  // which Enter places at the end of the first one's stub.
  EXPECT_TRUE(withKeys("Enter Enter Left Enter Enter Esc", blockSelection));
  ASSERT_EQ(blockCount(programEngine()), 2);
  EXPECT_EQ(getBlock(programEngine(), 1).type, 3);
  EXPECT_EQ(getBlock(programEngine(), 1).x, 100);
  EXPECT_EQ(getBlock(programEngine(), 1).y, 53);
  EXPECT_EQ(getBlock(programEngine(), 1).input1, 0);
  EXPECT_EQ(getBlock(programEngine(), 1).params, (std::vector<float>{1, 1, 0}));
  EXPECT_EQ(getBlock(programEngine(), 2).type, 2);
  EXPECT_EQ(getBlock(programEngine(), 2).x, 165);
  EXPECT_EQ(getBlock(programEngine(), 2).input1, 1);
  ASSERT_GE(linkCount(programEngine()), 1);
  EXPECT_EQ(programEngine().modelStore.links[0].x1, 130);
  EXPECT_EQ(programEngine().modelStore.links[0].x2, 165);
  EXPECT_EQ(programEngine().modelStore.links[0].sourceBlock, 1);
  EXPECT_EQ(screenState.cursorX, 230);
  EXPECT_TRUE(pen.penActive);  // the stub of the last block goes on
  EXPECT_EQ(pen.penSource, 2);
  EXPECT_FALSE(palette.shown);  // not pinned: hidden again
  EXPECT_FALSE(programEngine().modelStore.modelSaved);
}

TEST_F(PaletteTest, PlacementWithoutRoomReportsError2) {
  cursorAt(600, 60);
  highlight(1, 1, 3);
  EXPECT_TRUE(withKeys("Enter Esc Esc", blockSelection));  // Esc answers the error box
  EXPECT_EQ(blockCount(programEngine()), 0);
  EXPECT_FALSE(pen.penActive);  // no block placed, no line continued
}

TEST_F(PaletteTest, SourceBlockAtTheEndOfALineIsRefused) {
  cursorAt(100, 60);
  highlight(1, 1, 3);
  EXPECT_TRUE(withKeys("Enter Enter Esc", blockSelection));  // a type 3 with its stub
  highlight(2, 2, 3);                                        // type 13, a source
  EXPECT_TRUE(withKeys("Enter Enter Esc Esc", blockSelection));
  EXPECT_EQ(blockCount(programEngine()), 1);
}

TEST_F(PaletteTest, PinRefusedBelowThePanelAndUnpinRedraws) {
  // With no keys scripted, withKeys is true only if the call returns without waiting for one.
  EXPECT_TRUE(withKeys("", togglePalettePin));
  EXPECT_TRUE(palette.palettePinned);
  EXPECT_TRUE(withKeys("", togglePalettePin));
  EXPECT_FALSE(palette.palettePinned);
  EXPECT_EQ(editor.diagramBottom, 197);
  // Row 190 is inside the diagram while its bottom is 197, but a pinned palette would cover it.
  cursorAt(100, 190);
  EXPECT_TRUE(withKeys("Esc", togglePalettePin));
  EXPECT_FALSE(palette.palettePinned);
  EXPECT_FALSE(keyPressed());  // error 11's box took the key
}

TEST_F(PaletteTest, CursorBelowTheHiddenPaletteMovesAboveIt) {
  EXPECT_TRUE(withKeys("Esc", blockSelection));  // hides the palette (it is not pinned)
  ASSERT_FALSE(palette.shown);
  // The cursor can get this low only while the palette is hidden; showing it again brings the
  // cursor up to 147, the lowest row above the panel.
  cursorAt(100, 190);
  EXPECT_TRUE(withKeys("Esc", blockSelection));
  EXPECT_EQ(screenState.cursorY, 147);
}

}  // namespace
}  // namespace trox

// The optimisation screen (F8 of the main menu): its menu line, the settings panel, the
// method and tolerance dialog, the goal-block choice and the keys that start them.
#pragma once

#include <cstdint>
#include <string>

#include "ui/saved_image.h"

namespace trox {

// The four menu words shown inverted while their command runs.
enum OptMenuWord : uint8_t { wordMethod = 0, wordRun = 1, wordGoal = 2, wordParams = 3 };

struct OptScreenState {
  int16_t goalCursor = 0;     // block offered next by the goal-block choice
  int16_t tableCursor = 1;    // block offered next by the parameter table
  SavedImage labelImages[4];  // the menu words of F2, F3, F5 and F6 as drawn
  bool blocksDeleted = false;  // a block was deleted since the key loop last looked
};
extern OptScreenState optScreen;

// Releases the images and puts the cursors back to their start values.
void resetOptScreen();

// The F8 command: the screen and its key loop; returns on ESC with the screen as before.
void optimisationScreen();
// Draws the settings panel at the bottom left.
void showOptimisationSettings();
// F2: the method menu, with the tolerance dialog for the two methods that use one.
void methodDialog();
// F5: picks the goal block among the model's blocks and tags it "ЦФ".
void goalBlockChoice();
// Shows a menu word inverted (while its command runs) or normally.
void showMenuWord(OptMenuWord word, bool inverted);
// Draws the "ЦФ" tag on the goal block, if one is chosen.
void tagGoalBlock();

// x of the first pixel column of a menu word: one pixel left of its first character.
int16_t menuWordX(OptMenuWord word);
// The interval of uncertainty in percent as the panel shows it, without the "%": the number
// text of 100 x interval without its sign position, trailing zeros and a trailing point.
std::string percentText(float interval);

// Block n was deleted (the engine renumbered the goal and the table): the screen's cursors
// follow, and the screen knows to redraw its panel and tag.
void renumberOptimisationScreen(int n);
// Entries naming a block or parameter the model no longer has are removed (the last entry
// takes the place); true when the table changed.
bool dropInvalidEntries();

}  // namespace trox

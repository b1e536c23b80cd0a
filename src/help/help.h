// The help: text-screen pages whose lines are message records, reached from the main menu
// (the main help screen) and from the simulation and frequency menus (one topic directly).
#pragma once

#include <cstdint>

namespace trox {

// Kept for the whole run, so that the help reopens where the user left it.
struct HelpState {
  int16_t directTopic = 0;  // 2, 3 or 4: open grid cell (1, directTopic) instead of the main screen
  int16_t helpColumn = 1, helpRow = 1;  // selected cell of the topic grid
  int16_t menuChoiceA = 1, menuChoiceB = 1, menuChoiceC = 1;
  int16_t methodChoice = 1, optChoice = 1;  // the two pages with choices
  bool helpExit = false;                    // ESC anywhere: every help screen returns at once
};
extern HelpState helpState;

// Every help state back to its start (tests).
void resetHelp();

// The main help screen (or the topic in directTopic), on the text screen; the graphics screen
// comes back as it was.
void help();
// Opens topic n of the first grid column at once (2 simulation, 4 frequency analysis).
void helpOnTopic(int n);

}  // namespace trox

// The result screen's state that lives for the whole program: the window scales, the block
// picked for selections, the saved panel, the graph viewer's settings and the table columns.
#pragma once

#include <cstdint>

#include "ui/choice_menu.h"
#include "ui/saved_image.h"

namespace trox {

struct ResultsState {
  float windowMin[2] = {-0.5f, -0.5f};  // vertical scale of windows 1 and 2
  float windowMax[2] = {1.5f, 1.5f};
  bool autoRescale = false;
  int16_t pickBlock = 1;  // block marked for the selection commands
  // Alternates between 2 and 3 at each F5 (window value - 1 is assigned first); the table
  // commands store their layout in it (5 screen table, 7 table output).
  int16_t firstWindowToggle = 1;

  // What the result screen keeps from its last exit.
  SavedImage savedPanel;    // panelTop .. maxY, full width
  SavedImage savedDiagram;  // the diagram area above the panel
  int16_t savedOriginX = 0, savedOriginY = 0;
  bool screenSaved = false;

  SavedImage timeBoxImage;  // under the elapsed-time box while it is shown
  // The menu words a command shows inverted while it runs (see menuWord in result_screen.h),
  // saved at the first visit.
  SavedImage menuWordImage[5];
  int16_t menuWordX[5] = {};

  // Graph viewer settings.
  int16_t viewerMode = 2;  // 2 black-and-white, 1 colour
  int16_t viewerPalette = 0;
  int16_t viewerBackground = 0;
  int16_t viewerAxisColour = 2;
  int16_t viewerLineColour = 3;
  int16_t viewerDelay = 0;   // ms, as typed
  int16_t segmentDelay = 0;  // ms after each drawn segment

  // Results menu and tables.
  // The highlighted choice is kept between calls; choice 2 the first time.
  ChoiceMenuState resultsMenu = [] {
    ChoiceMenuState menu;
    menu.current = 2;
    return menu;
  }();
  int16_t tableColumns[5] = {};
  int tableColumnCount = 0;
  bool tableShown = false;  // showTable ran: the results menu ends
};

extern ResultsState results;

// Everything back to the program's start (tests).
void resetResults();

// Block n was deleted: the picked block and the table columns follow the renumbering (a column
// of block n is dropped).
void renumberResultScreens(int n);

}  // namespace trox

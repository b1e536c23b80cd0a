// The switch from the graphics screen to the text screen and back, keeping the picture.
#pragma once

#include "ui/saved_image.h"

namespace trox {

struct TextScreenSwitch {
  SavedImage savedGraphicsScreen;  // allocated at the first switch, kept for the whole run
};
extern TextScreenSwitch textScreenSwitch;

void resetTextScreenSwitch();

// Saves the graphics screen, shows the text screen with the standard dialogue window: a double
// frame over rows 1 to 24 in yellow on blue, console window 3..78 x 2..23, white text.
void enterTextScreen();
// Back to the graphics screen as it was when enterTextScreen was called.
void leaveTextScreen();

}  // namespace trox

// The switch from the graphics screen to the text screen and back, keeping the picture.
#pragma once

#include "ui/saved_image.h"

namespace trox {

// The saved screen image also stands in for the saved pixels of framed windows that find no
// free memory: the first of them copies the graphics screen into it, and each gets back what
// it covered from there when it closes.
struct TextScreenSwitch {
  SavedImage savedGraphicsScreen;  // reserved at start-up, kept for the whole run
  int windowsOnCopy = 0;           // open windows whose covered pixels are only in the copy
  bool copyHoldsCovered = false;   // false once a text-screen switch has taken the copy back
};
extern TextScreenSwitch textScreenSwitch;

void resetTextScreenSwitch();
// Allocates the saved screen image, whatever the free memory (start-up).
void reserveTextScreenImage();

// Saves the graphics screen, shows the text screen with the standard dialogue window: a double
// frame over rows 1 to 24 in yellow on blue, console window 3..78 x 2..23, white text.
void enterTextScreen();
// Back to the graphics screen as it was when enterTextScreen was called.
void leaveTextScreen();

// A framed window without memory for its pixels begins its loan of the screen copy.
void beginScreenCopyLoan();
// Puts the rectangle back from the copy; cleared instead when the copy no longer holds it.
void uncoverFromScreenCopy(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// The window closes or goes: its loan ends.
void endScreenCopyLoan();

}  // namespace trox

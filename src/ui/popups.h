// Pop-up windows of the text screen that keep what they cover in a hidden display page.
#pragma once

#include <cstdint>

namespace trox {

// What a pop-up saved besides the screen: the console window, the cursor and the attribute.
struct PopupSlot {
  uint8_t left = 1, top = 1, right = 80, bottom = 25;
  uint8_t cursorX = 1, cursorY = 1;  // relative to that window
  uint8_t attr = 7;
};

struct PopupState {
  PopupSlot slots[4];  // slots 1 to 3 are used
};
extern PopupState popups;

void resetPopups();

// Saves the visible screen into page 1..3, clears and frames the rectangle in the colours
// (no monochrome mapping) and sets the console window inside it. Nothing when out of range.
void openPopup(int x1, int y1, int x2, int y2, uint8_t foreground, uint8_t background,
               uint8_t style, int page);
// Puts page 1..3 back on the visible page with its console window, attribute and cursor.
void closePopup(int page);

}  // namespace trox

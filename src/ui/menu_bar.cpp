// The menu bar. Its text is stored with Latin letters wherever a Cyrillic letter looks the same.
#include "ui/menu_bar.h"

#include "platform/graphics.h"
#include "ui/cp866_text.h"
#include "ui/glyph_text.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

// Draws the command line, inverts the key names and, the first time, saves the pen and edit labels
// in menuBar. Later drawings leave those images alone and only put the pen label back inverted
// while penActive says so.
constexpr const char* barText =
    "F1-Пмщ  F2-Блoк F3-Пepo F4-Peд  F5-Диcк F6-Oкнo F7-Moд  F8-Oпт  F9-ЛЧX ESC-Koнeц";

}  // namespace

MenuBarState menuBar;

// Assigning a fresh state releases both images and drops penActive, so the next drawing saves the
// labels again.
void resetMenuBar() { menuBar = MenuBarState{}; }

void drawMenuBar() {
  const int16_t maxX = screenState.maxX;
  const std::string bar = cp866(barText);
  drawTextInBox(0, 0, maxX, 9, " ");
  drawTextInBox(0, 1, maxX, 9, bar);
  // Entries start every 64 pixels: the F3 name covers 128 to 143.
  for (int i = 1; i <= 9; ++i) invertArea(int16_t((i - 1) * 64), 0, int16_t((i - 1) * 64 + 15), 8);
  // The F9 entry has only seven characters, so ESC starts at 71 * 8 = 568.
  invertArea(568, 0, 591, 8);
  if (!menuBar.penLabelImage.exists()) {
    menuBar.penLabelX = int16_t(textWidth(cp866("F1-Пмщ  F2-Блoк F3-")) - 2);
    menuBar.penLabelImage =
        saveAreaAlways(menuBar.penLabelX, 0,
                       int16_t(menuBar.penLabelX + textWidth(cp866("Пepo")) + 2), textHeight(bar));
    menuBar.editLabelX = int16_t(menuBar.penLabelX + textWidth(cp866("Пepo F4-")));
    menuBar.editLabelRight = int16_t(menuBar.editLabelX + textWidth(cp866("Peд")));
    menuBar.editLabelImage = saveAreaAlways(menuBar.editLabelX, 0, menuBar.editLabelRight, 8);
  } else if (menuBar.penActive && menuBar.penActive()) {
    putSaved(menuBar.penLabelImage, menuBar.penLabelX, 0, notPut);
  }
}

}  // namespace trox

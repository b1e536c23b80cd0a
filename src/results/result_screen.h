// The result screen: F7 of the main menu. The diagram stays above, the simulation commands
// take the menu bar, the settings panel and the two result windows fill the bottom panel.
#pragma once

#include <cstdint>

namespace trox {

// The menu words that commands show inverted while they run.
enum class MenuWord : uint8_t { run = 0, window = 1, graph = 2, results = 3, continued = 4 };

// The command loop of the result screen, entered from the main menu; returns on ESC.
void simulationMenu();
// Shows a menu word inverted or normally.
void showMenuWord(MenuWord word, bool inverted);

// The commands, also reachable for tests.
void assignWindows();   // F5
void switchWindow();    // Alt-F5
void rescaleWindows();  // F8

// Blinks a screen area (inverted 300 ms, normal 300 ms) until a key is waiting; the key
// stays unread and the area comes back as it was.
void blinkArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

}  // namespace trox

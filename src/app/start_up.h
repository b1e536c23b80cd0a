// Start-up: the data files from the program's own directory and the start screen.
#pragma once

#include <cstdint>
#include <string>

namespace trox {

// The start-screen banner: six lines of run lengths that spell TROX; a run -k writes k
// characters 178, a run k > 0 k blanks, 0 nothing.
constexpr int bannerLines = 6;
constexpr int bannerRuns = 19;
extern const int8_t startBanner[bannerLines][bannerRuns];

// One banner line as CP866 characters.
std::string bannerLine(int line);

// Loads trox.pic, opens trox.hlp and trox.blc (found by findDataFile; or writes which one is
// missing and ends the program), then shows the start screen until the user goes on (any key),
// asks for the display setup (F1) or leaves (ESC ends the program).
void startUp();
// Draws the start screen on the text screen.
void drawStartScreen();

}  // namespace trox

// The settings panel at the bottom left of the result screen: method, tolerance or step, t0
// and tK, with the two value fields the run updates.
#pragma once

#include <string>

namespace trox {

// The method's name as the panel shows it (CP866, starting with a blank), method 1 to 4.
std::string panelMethodName(int method);
// Draws the panel.
void showSettingsPanel();
// Writes a time into the time field (t0 at a run's start, the current time at its end).
void showTimeField(float t);
// Writes tK into the end-time field.
void showEndTimeField(float tK);

}  // namespace trox

// The program: start order and the main menu.
#pragma once

namespace trox {

// Start-up, graphics, the editor screen, the cursor, then the main menu; never returns.
int troxMain();
// Everything troxMain does before the main loop (also used by test programs).
void startProgram();

}  // namespace trox

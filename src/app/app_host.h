// The engine's host wired to the screen toolkit, and the close handler that keeps an unsaved
// model when the window is closed.
#pragma once

#include <string>

namespace trox {

// Points engineHost at the toolkit: error reports, keys, help boxes, the clock, free memory,
// and the internal error (report, number in the corner, end).
void wireEngineHost();

// The file the close handler writes the model into: TROX-RECOVERY.TRX in the current folder.
std::string recoveryFilePath();
// Close handler: an unsaved model with blocks goes to the recovery file first, and the console
// says where; then the program ends.
void closeWithRecovery();

}  // namespace trox

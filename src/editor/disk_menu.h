// The disk menu (F5) with Save and Load of the model file, and the exit command (ESC) with
// its offer to save an unsaved model.
#pragma once

namespace trox {

// The message record of a failed Save (followed by the file name, a quote and a full stop).
constexpr int saveFailedRecord = 1102;

// F5: the menu of Save and Load.
void diskMenu();
// Save: asks for a name and writes the model; true when the model was written. A failed
// write shows a message and keeps the model, which stays unsaved.
bool saveCommand();
// Load: the warning over a model with blocks, the name, then the file's checks.
void loadCommand();
// ESC: ends the program, first offering to save a model with unsaved changes. Returns when
// the user stays in the program.
void exitCommandWithSaveOffer();

}  // namespace trox

// The editor's main-menu commands by key, and the hooks the editor lends to the engine and
// the menu bar. The application puts them into its key table at start.
#pragma once

#include "model/key_code.h"

namespace trox {

struct EditorCommand {
  KeyCode key;
  void (*run)();
};

// F2 block selection, F3 pen, F4 block editing, F5 disk menu, F6 palette pin, ESC exit.
// F7 to F9 belong to the result, optimisation and frequency screens, which bind their own.
extern const EditorCommand editorCommands[6];

// The menu bar asks the pen whether it is active.
void wireEditorHooks();

// Every editor state back to its start (tests).
void resetEditorState();

}  // namespace trox

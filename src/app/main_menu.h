// The main menu: blink the cursor, read a key, run the command bound to it, then hand the key
// to the editor's after-command step.
#pragma once

#include "model/key_code.h"

namespace trox {

using MenuCommand = void (*)();

struct MainMenuState {
  KeyCode lastCommandKey = keyOther;  // commands with key loops of their own may overwrite it
  // The command of each key (by KeyCode); none for keys without a command. The subsystems put
  // theirs in as they are wired at start.
  MenuCommand commands[keyOther + 1] = {};
  // The editor's after-command step; nothing until the editor is wired.
  void (*afterCommand)(KeyCode key) = nullptr;
};
extern MainMenuState mainMenu;

// The key table with its built-in entries: ESC ends the program, Del switches the sound.
void resetMainMenu();

// ESC: ends the program.
void exitCommand();
// Del: switches soundOn.
void switchSound();

// The command bound to the key (if any), then the after-command step, with lastCommandKey set.
void runMenuKey(KeyCode key);
// One turn of the loop: wait blinking, read, runMenuKey.
void mainMenuStep();
// The loop; never returns (the program ends inside a command).
[[noreturn]] void runMainMenu();

}  // namespace trox

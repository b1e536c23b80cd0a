// The main loop and its key table.
#include "app/main_menu.h"

#include "freq/screen/frequency_screen.h"
#include "help/help.h"
#include "opt/screen/opt_screen.h"
#include "platform/platform_main.h"
#include "results/result_screen.h"
#include "ui/cursor.h"
#include "ui/key_reader.h"
#include "ui/screen_state.h"

namespace trox {

// Holds the key table and runs the main loop over it: wait with the cursor blinking, read a key,
// run its command, then the after-command step. The loop has no exit of its own; it stops when a
// command ends the program.
MainMenuState mainMenu;

void exitCommand() { endProgram(0); }

void switchSound() { screenState.soundOn = !screenState.soundOn; }

void resetMainMenu() {
  // This also clears afterCommand and entries added by others, so they must be wired after this
  // call.
  mainMenu = MainMenuState{};
  mainMenu.commands[keyEsc] = exitCommand;
  mainMenu.commands[keyDel] = switchSound;
  mainMenu.commands[keyF1] = help;
  mainMenu.commands[keyF7] = simulationMenu;
  mainMenu.commands[keyF8] = optimisationScreen;
  mainMenu.commands[keyF9] = frequencyAnalysisScreen;
}

void runMenuKey(KeyCode key) {
  mainMenu.lastCommandKey = key;
  if (MenuCommand command = mainMenu.commands[key]) command();
  // The stored key is passed, not the parameter, so a key the command put there reaches this step.
  if (mainMenu.afterCommand) mainMenu.afterCommand(mainMenu.lastCommandKey);
}

void mainMenuStep() {
  waitKeyBlinking();
  runMenuKey(readKeyCode());
}

void runMainMenu() {
  for (;;) mainMenuStep();
}

}  // namespace trox

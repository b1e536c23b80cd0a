// The start order of the program.
#include "app/trox_main.h"

#include "app/app_host.h"
#include "app/main_menu.h"
#include "app/start_up.h"
#include "editor/diagram.h"
#include "editor/editor_commands.h"
#include "platform/platform_main.h"
#include "session/program_engine.h"
#include "ui/cursor.h"
#include "ui/graphics_start.h"

namespace trox {

void startProgram() {
  startProgramEngine(programHost());
  setCloseHandler(closeWithRecovery);
  resetMainMenu();
  for (const EditorCommand& command : editorCommands) mainMenu.commands[command.key] = command.run;
  mainMenu.afterCommand = cursorCommand;
  wireEditorHooks();
  startUp();
  startGraphics();
  editorStart();
  toggleCursor();
}

int troxMain() {
  startProgram();
  runMainMenu();
}

}  // namespace trox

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
#include "ui/error_report.h"
#include "ui/graphics_start.h"
#include "ui/text_screen_switch.h"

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
  // Kept for the whole run: the text-screen dialogues and the error box need no free memory.
  reserveTextScreenImage();
  reserveErrorBoxImages();
  editorStart();
  toggleCursor();
}

int troxMain() {
  startProgram();
  runMainMenu();
}

}  // namespace trox

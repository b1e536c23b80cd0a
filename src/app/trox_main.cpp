// The start order of the program.
#include "app/trox_main.h"

#include "app/app_host.h"
#include "app/editor_screen.h"
#include "app/main_menu.h"
#include "app/start_up.h"
#include "platform/platform_main.h"
#include "ui/cursor.h"
#include "ui/graphics_start.h"

namespace trox {

void startProgram() {
  wireEngineHost();
  setCloseHandler(closeWithRecovery);
  resetMainMenu();
  startUp();
  startGraphics();
  drawEditorScreenAtStart();
  toggleCursor();
}

int troxMain() {
  startProgram();
  runMainMenu();
}

}  // namespace trox

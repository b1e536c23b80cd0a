// A test program for the result screen's end-to-end tests: trox's start and main menu with F7
// bound to the result screen, and the model of the file named by TROX_TEST_MODEL loaded at
// start, so that the tests reach the result screen without drawing a diagram.
#include <cstdlib>

#include "app/main_menu.h"
#include "app/trox_main.h"
#include "editor/diagram.h"
#include "model/model_store.h"
#include "platform/platform_main.h"
#include "results/result_screen.h"
#include "session/model_disk.h"
#include "session/program_engine.h"

namespace trox {
namespace {

int resultsProgram() {
  startProgram();
  mainMenu.commands[keyF7] = simulationMenu;
  if (const char* model = std::getenv("TROX_TEST_MODEL")) {
    if (loadModelFile(programEngine(), model) == LoadOutcome::loaded) {
      programEngine().modelStore.modelSaved = true;
      redrawDiagram();
    }
  }
  runMainMenu();
}

}  // namespace
}  // namespace trox

int main(int argc, char** argv) { return trox::runPlatform(argc, argv, trox::resultsProgram); }

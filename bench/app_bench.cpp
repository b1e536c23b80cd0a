// From the start of trox to its main menu in the headless backend: the data files loaded, the
// start screen, graphics, the editor screen with menu bar and palette drawn. Target: < 50 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/trox_main.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform_main.h"
#include "ui/block_library.h"
#include "ui/menu_bar.h"
#include "ui/message_file.h"
#include "ui/picture_file.h"
#include "ui/popups.h"
#include "ui/recoding.h"
#include "ui/screen_state.h"
#include "ui/text_screen_switch.h"

namespace {

void resetProgram() {
  trox::resetMenuBar();
  trox::resetTextScreenSwitch();
  trox::resetPopups();
  trox::resetMessageFile();
  trox::resetBlockLibrary();
  trox::resetPictures();
  trox::resetRecoding();
  trox::resetScreenState();
  trox::resetGraphics();
  trox::resetConsole();
  trox::resetKeyboard();
  trox::files.programDirectory = std::string(TROX_APP_DIR) + "/";
}

void StartToMainMenu(benchmark::State& state) {
  // Enter leaves the start screen; the session ends when the main menu waits for a key.
  // Named after the process: a second run at the same time must not remove this one's keys.
  std::string keys = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                     "/trox-app-bench-" + std::to_string(getpid()) + ".keys";
  if (std::FILE* file = std::fopen(keys.c_str(), "w")) {
    std::fputs("Enter\n", file);
    std::fclose(file);
  }
  std::string program = std::string(TROX_APP_DIR) + "/trox";
  char* argv[] = {program.data(), const_cast<char*>("--headless"), const_cast<char*>("--keys"),
                  keys.data(), nullptr};
  for (auto _ : state) {
    resetProgram();
    int exitCode = trox::runPlatform(4, argv, trox::troxMain);
    bool frameDrawn = trox::graphics.pixels[100 * trox::framebufferWidth + 1] != 0;
    if (exitCode != 0 || !trox::graphics.active || !frameDrawn) {
      state.SkipWithError("trox did not reach the main menu");
      break;
    }
  }
  std::remove(keys.c_str());
}
BENCHMARK(StartToMainMenu)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

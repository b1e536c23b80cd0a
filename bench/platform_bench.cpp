// Presenting a frame in the SDL backend: render the screen into the window texture and show it.
// Runs on the desktop when there is one, else on SDL's offscreen driver.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/screen.h"
#include "platform/sdl/sdl_backend.h"

namespace trox {
namespace {

// Times presentSdlFrame on three screens: line graphics, text, and graphics after setGraphMode(1).
// Each benchmark opens the window, draws its picture once, presents it in the timed loop and stops
// SDL, so drawing is not part of the result. If the window can't be opened, the benchmark is
// skipped with the error text from startSdl and returns before drawing.
bool openWindow(benchmark::State& state) {
  std::string error;
  SdlOptions options;
  options.allowOffscreen = true;
  if (startSdl(options, error) == nullptr) {
    state.SkipWithError(error.c_str());
    return false;
  }
  return true;
}

void drawBusyGraphics() {
  resetGraphics();
  initGraph(cgaDriver, cgaHiMode);
  for (int16_t x = 0; x < 640; x += 7) line(x, 0, int16_t(639 - x), 199);
  // The radii run 5, 14, up to 95, which makes eleven circles.
  for (int16_t r = 5; r < 100; r += 9) circle(320, 100, r);
  outTextXY(8, 8, "TROX 0123456789");
}

void fillTextScreen() {
  resetGraphics();
  resetConsole();
  // Rows and columns count from 1. The modulo keeps the character in 128 to 255: row 1, column 1
  // gives 128 + 81 = 209.
  for (int row = 1; row <= consoleRows; ++row)
    for (int col = 1; col <= consoleColumns; ++col)
      consoleCell(0, col, row) = TextCell{uint8_t(128 + (row * 80 + col) % 128), uint8_t(0x1E)};
}

void BM_PresentGraphicsFrame(benchmark::State& state) {
  if (!openWindow(state)) return;
  drawBusyGraphics();
  for (auto _ : state) presentSdlFrame(currentScreen());
  stopSdl();
}
BENCHMARK(BM_PresentGraphicsFrame)->Unit(benchmark::kMicrosecond);

void BM_PresentTextFrame(benchmark::State& state) {
  if (!openWindow(state)) return;
  fillTextScreen();
  for (auto _ : state) presentSdlFrame(currentScreen());
  stopSdl();
}
BENCHMARK(BM_PresentTextFrame)->Unit(benchmark::kMicrosecond);

void BM_PresentColourFrame(benchmark::State& state) {
  if (!openWindow(state)) return;
  drawBusyGraphics();
  setGraphMode(1);
  for (int16_t r = 5; r < 100; r += 9) circle(160, 100, r);
  for (auto _ : state) presentSdlFrame(currentScreen());
  stopSdl();
}
BENCHMARK(BM_PresentColourFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trox

BENCHMARK_MAIN();

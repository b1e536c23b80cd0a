// A run of a 200-block model with both result windows drawn after every recorded interval,
// against the same run recording without drawing and against the optimiser's run, which
// records and shows nothing. The windows draw one segment per interval.
#include <benchmark/benchmark.h>

#include "lag_chain.h"
#include "model/engine_host.h"
#include "model/model_store.h"
#include "platform/graphics.h"
#include "results/result_screen.h"
#include "results/results_state.h"
#include "sim/derived_data.h"
#include "sim/prepare.h"
#include "sim/run.h"
#include "sim/run_view.h"
#include "sim/settings.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

void noBox(const char*) {}
void noWait() {}

// A constant into a chain of 199 first-order lags.
void buildChain() {
  buildLagChain(199, 1, 0.05f);
  modelStore.resultBlock[0] = 2;
  modelStore.resultBlock[1] = 200;
  // Runge-Kutta with the step of one recorded interval: the recording run and the
  // optimiser's single interval take the same 99 steps.
  simSettings.integrationMethod = methodRungeKutta;
  simSettings.fixedStep = 1.0f / 99;
}

void startScreen(bool drawing) {
  resetGraphics();
  initGraph(cgaDriver, cgaHiMode);
  resetScreenState();
  resetResults();
  resetRunView();
  if (drawing) {
    wireRunView();
    // The elapsed-time box waits for a key; that is no part of the drawing.
    runView.openTimeBox = noBox;
    runView.closeTimeBox = noWait;
  }
}

void BM_RunWithWindowsDrawn(benchmark::State& state) {
  buildChain();
  startScreen(true);
  for (auto _ : state) startRun(true, false);
  state.counters["points"] = runState.pointCount;
}
BENCHMARK(BM_RunWithWindowsDrawn)->Unit(benchmark::kMillisecond);

void BM_RunRecordingWithoutDrawing(benchmark::State& state) {
  buildChain();
  startScreen(false);
  for (auto _ : state) startRun(true, false);
}
BENCHMARK(BM_RunRecordingWithoutDrawing)->Unit(benchmark::kMillisecond);

// The optimiser's run: one interval over the whole time, nothing recorded or drawn.
void BM_OptimiserRun(benchmark::State& state) {
  buildChain();
  startScreen(false);
  prepareModel();
  for (auto _ : state) {
    runState.runStarted = false;
    runState.optimiserRun = true;
    initRun(false);
    runSimulation();
  }
}
BENCHMARK(BM_OptimiserRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trox

BENCHMARK_MAIN();

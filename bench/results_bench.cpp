// A run of a 200-block model with both result windows drawn after every recorded interval,
// against the same run recording without drawing and against the optimiser's run, which
// records and shows nothing. The windows draw one segment per interval.
#include <benchmark/benchmark.h>

#include "lag_chain.h"
#include "model/engine_host.h"
#include "model/model_store.h"
#include "platform/graphics.h"
#include "results/result_screen.h"
#include "results/result_windows.h"
#include "results/results_state.h"
#include "results/run_view.h"
#include "sim/screen/settings_panel.h"
#include "session/program_engine.h"
#include "sim/derived_data.h"
#include "sim/prepare.h"
#include "sim/run.h"
#include "sim/settings.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

// The result screen's drawing of a run; the elapsed-time box waits for a key, which is no part
// of the drawing.
class DrawingHost : public EngineHost {
 public:
  void showRunLabel(bool fresh, bool, bool inverted) override { viewRunLabel(fresh, inverted); }
  void showStopHint(bool shown) override { viewStopHint(shown); }
  void showStartTime(float t0) override { showTimeField(t0); }
  void showEndTime(float tK) override { showEndTimeField(tK); }
  void showSimTime(float t) override { showTimeField(t); }
  void drawEmptyWindows() override { viewEmptyWindows(); }
  void redrawWindows(bool compressed) override { plotBothWindows(compressed); }
};

// A constant into a chain of 199 first-order lags.
void buildChain() {
  buildLagChain(199, 1, 0.05f);
  programEngine().modelStore.resultBlock[0] = 2;
  programEngine().modelStore.resultBlock[1] = 200;
  // Runge-Kutta with the step of one recorded interval: the recording run and the
  // optimiser's single interval take the same 99 steps.
  programEngine().simSettings.integrationMethod = methodRungeKutta;
  programEngine().simSettings.fixedStep = 1.0f / 99;
}

void startScreen(bool drawing) {
  resetGraphics();
  initGraph(cgaDriver, cgaHiMode);
  resetScreenState();
  resetResults();
  static DrawingHost drawingHost;
  static EngineHost quietHost;
  startProgramEngine(drawing ? drawingHost : quietHost);
}

void BM_RunWithWindowsDrawn(benchmark::State& state) {
  startScreen(true);
  buildChain();
  for (auto _ : state) startRun(programEngine(), true, false);
  state.counters["points"] = programEngine().runState.pointCount;
}
BENCHMARK(BM_RunWithWindowsDrawn)->Unit(benchmark::kMillisecond);

void BM_RunRecordingWithoutDrawing(benchmark::State& state) {
  startScreen(false);
  buildChain();
  for (auto _ : state) startRun(programEngine(), true, false);
}
BENCHMARK(BM_RunRecordingWithoutDrawing)->Unit(benchmark::kMillisecond);

// The optimiser's run: one interval over the whole time, nothing recorded or drawn.
void BM_OptimiserRun(benchmark::State& state) {
  startScreen(false);
  buildChain();
  prepareModel(programEngine());
  for (auto _ : state) {
    programEngine().runState.runStarted = false;
    programEngine().runState.optimiserRun = true;
    initRun(programEngine(), false);
    runSimulation(programEngine());
  }
}
BENCHMARK(BM_OptimiserRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trox

BENCHMARK_MAIN();

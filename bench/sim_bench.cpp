// Speed of the simulation engine: a long chain of lags integrated by the
// classic Runge-Kutta method against a hand-written loop of the same
// equations, and the preparation of a chain numbered against its flow.
#include <benchmark/benchmark.h>

#include <vector>

#include "lag_chain.h"
#include "model/engine_host.h"
#include "model/model_store.h"
#include "session/program_engine.h"
#include "sim/derived_data.h"
#include "sim/integrate.h"
#include "sim/prepare.h"
#include "sim/run.h"
#include "sim/settings.h"

namespace trox {
namespace {

constexpr int chainLength = 1000;
constexpr float lagGain = 1, lagTime = 0.5f, step = 0.001f, endTime = 10;

void ChainRungeKuttaEngine(benchmark::State& state) {
  buildLagChain(chainLength, lagGain, lagTime);
  programEngine().simSettings.integrationMethod = methodRungeKutta;
  programEngine().simSettings.fixedStep = step;
  programEngine().simSettings.tK = endTime;
  programEngine().runState.runChecks = state.range(0) != 0;
  for (auto _ : state) {
    prepareModel(programEngine());
    initRun(programEngine(), false);
    integrate(programEngine(), endTime);
    benchmark::DoNotOptimize(programEngine().runState.blockOutputs.back());
  }
  state.counters["blockEvaluations/s"] = benchmark::Counter(
      4.0 * chainLength * (endTime / step) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(ChainRungeKuttaEngine)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("runChecks")
    ->Unit(benchmark::kMillisecond);

// The same equations written out by hand: dx_i = (K u_i - x_i) / T with
// u_1 the step and u_i = x_(i-1), the outputs of the lags being their states.
// With the length known when compiling, GCC vectorises every loop at -O2; with
// the length from the benchmark's argument it keeps them scalar, as the
// engine's block loop is.
void derivatives(int n, const float* x, float* dx) {
  float u = 1;
  for (int i = 0; i < n; ++i) {
    dx[i] = (lagGain * u - x[i]) / lagTime;
    u = x[i];
  }
}

template <int fixedLength>
void ChainRungeKuttaHandWritten(benchmark::State& state) {
  const int n = fixedLength > 0 ? fixedLength : static_cast<int>(state.range(0));
  std::vector<float> x(n), f0(n), f1(n), f2(n), f3(n), s(n);
  for (auto _ : state) {
    std::fill(x.begin(), x.end(), 0.0f);
    const int steps = static_cast<int>(endTime / step + 0.5f);
    for (int k = 0; k < steps; ++k) {
      derivatives(fixedLength > 0 ? fixedLength : n, x.data(), f0.data());
      for (int i = 0; i < n; ++i) s[i] = x[i] + step / 2 * f0[i];
      derivatives(fixedLength > 0 ? fixedLength : n, s.data(), f1.data());
      for (int i = 0; i < n; ++i) s[i] = x[i] + step / 2 * f1[i];
      derivatives(fixedLength > 0 ? fixedLength : n, s.data(), f2.data());
      for (int i = 0; i < n; ++i) s[i] = x[i] + step * f2[i];
      derivatives(fixedLength > 0 ? fixedLength : n, s.data(), f3.data());
      for (int i = 0; i < n; ++i) {
        x[i] = x[i] + step / 6 * (f0[i] + 2 * f1[i] + 2 * f2[i] + f3[i]);
      }
    }
    benchmark::DoNotOptimize(x.back());
  }
  state.counters["blockEvaluations/s"] = benchmark::Counter(
      4.0 * n * (endTime / step) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(ChainRungeKuttaHandWritten<chainLength>)->Unit(benchmark::kMillisecond);
BENCHMARK(ChainRungeKuttaHandWritten<0>)->Arg(chainLength)->Unit(benchmark::kMillisecond);

// 30,000 gains, block n fed by block n + 1, the last one a step: the plain
// ordering passes would place one block per pass.
void PrepareChainAgainstNumbering(benchmark::State& state) {
  resetEngine(programEngine());
  const int count = 30000;
  for (int n = 1; n < count; ++n) {
    BlockNode gain;
    gain.type = 43;
    gain.input1 = static_cast<int16_t>(n + 1);
    gain.params = {1};
    appendBlock(programEngine(), gain);
  }
  BlockNode source;
  source.type = 13;
  source.params = {1};
  appendBlock(programEngine(), source);
  for (auto _ : state) {
    discardDerivedData(programEngine());
    benchmark::DoNotOptimize(prepareModel(programEngine()));
  }
}
BENCHMARK(PrepareChainAgainstNumbering)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trox

BENCHMARK_MAIN();

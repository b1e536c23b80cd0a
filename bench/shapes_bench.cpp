// Speed of the engine on model shapes against hand-written float loops of the
// same equations compiled at -O2 and at -O3 (reference_shapes.inc). Every
// shape, size and method is one engine benchmark and two reference ones; the
// adaptive methods' references take as many steps as the engine took
// (counted by wrapping evaluateModel and evaluateStage), each with the same stages and error
// estimate. The engine runs without run checks, as the fast run commands do.
#include <benchmark/benchmark.h>

#include <string>

#include "reference.h"
#include "shape_models.h"
#include "sim/integrate.h"

extern "C" void __real__ZN4trox13evaluateModelERNS_6EngineEfPKfPf(trox::Engine& engine, float t,
                                                                  const float* x, float* dx);
extern "C" void __real__ZN4trox13evaluateStageERNS_6EngineEfPKfPf(trox::Engine& engine, float t,
                                                                  const float* x, float* dx);

namespace {
long evaluations = 0;
}  // namespace

// Linked with --wrap for evaluateModel and evaluateStage: every evaluation of
// the engine is counted.
extern "C" void __wrap__ZN4trox13evaluateModelERNS_6EngineEfPKfPf(trox::Engine& engine, float t,
                                                                  const float* x, float* dx) {
  ++evaluations;
  __real__ZN4trox13evaluateModelERNS_6EngineEfPKfPf(engine, t, x, dx);
}
extern "C" void __wrap__ZN4trox13evaluateStageERNS_6EngineEfPKfPf(trox::Engine& engine, float t,
                                                                  const float* x, float* dx) {
  ++evaluations;
  __real__ZN4trox13evaluateStageERNS_6EngineEfPKfPf(engine, t, x, dx);
}

namespace trox::shapes {
namespace {

constexpr const char* shapeNames[] = {"LagChain",   "OscillatorChain", "OscillatorBank",
                                      "FanOutBank", "MixedMotif",      "ClosedLoop"};
constexpr const char* methodNames[] = {"RungeKutta", "Euler", "Fehlberg", "KuttaMerson"};
constexpr Shape allShapes[] = {Shape::lagChain,   Shape::oscillatorChain, Shape::oscillatorBank,
                               Shape::fanOutBank, Shape::mixedMotif,      Shape::closedLoop};
constexpr Method allMethods[] = {Method::rungeKutta, Method::euler, Method::fehlberg,
                                 Method::kuttaMerson};
constexpr int sizes[] = {10, 100, 1000, 10000};

// Fixed steps: about two million block-steps per run whatever the size.
int fixedSteps(int n) { return 2000000 / n; }

uint8_t engineMethod(Method method) {
  switch (method) {
    case Method::rungeKutta:
      return methodRungeKutta;
    case Method::euler:
      return methodEuler;
    case Method::fehlberg:
      return methodFehlberg;
    case Method::kuttaMerson:
      return methodKuttaMerson;
  }
  return methodRungeKutta;
}

bool adaptive(Method method) { return method == Method::fehlberg || method == Method::kuttaMerson; }

// Evaluations per step after the first one of the run.
int evaluationsPerStep(Method method) {
  switch (method) {
    case Method::rungeKutta:
      return 4;
    case Method::euler:
      return 2;
    case Method::fehlberg:
      return 6;
    case Method::kuttaMerson:
      return 5;
  }
  return 1;
}

void setUpEngine(Shape shape, Method method, int n) {
  buildShape(shape, n);
  SimSettings& settings = programEngine().simSettings;
  settings.integrationMethod = engineMethod(method);
  settings.t0 = 0;
  settings.tK = endTime;
  settings.fixedStep = endTime / float(fixedSteps(n));
  settings.errorTolerance = tolerance;
  programEngine().runState.runChecks = false;
}

// One run of the engine; the steps it took.
int engineSteps(Method method) {
  // The same run every time: the generator, the spare deviate and the relays' memory as built.
  Engine& engine = programEngine();
  engine.random = RandomGenerator{};
  engine.noiseMemory = NoiseMemory{};
  for (BlockNode& block : engine.modelStore.blocks) {
    if (block.type == 48) block.params[2] = 0;
  }
  evaluations = 0;
  prepareModel(engine);
  initRun(engine, false);
  integrate(engine, engine.simSettings.tK);
  return static_cast<int>((evaluations - 1) / evaluationsPerStep(method));
}

void Engine(benchmark::State& state, Shape shape, Method method, int n) {
  setUpEngine(shape, method, n);
  int steps = 0;
  for (auto _ : state) {
    steps = engineSteps(method);
    benchmark::DoNotOptimize(programEngine().runState.blockOutputs.back());
  }
  state.counters["steps"] = steps;
  state.counters["runError"] = programEngine().runState.runError;
}

template <float (*run)(Shape, Method, int, int)>
void Reference(benchmark::State& state, Shape shape, Method method, int n) {
  int steps = fixedSteps(n);
  if (adaptive(method)) {
    setUpEngine(shape, method, n);
    steps = engineSteps(method);
  }
  for (auto _ : state) benchmark::DoNotOptimize(run(shape, method, n, steps));
  state.counters["steps"] = steps;
}

void registerAll() {
  for (Shape shape : allShapes) {
    for (Method method : allMethods) {
      for (int n : sizes) {
        const std::string name = std::string(shapeNames[int(shape)]) + "/" +
                                 methodNames[int(method)] + "/" + std::to_string(n) + "/";
        benchmark::RegisterBenchmark((name + "engine").c_str(), Engine, shape, method, n)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "O2").c_str(), Reference<referenceO2::runReference>,
                                     shape, method, n)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "O3").c_str(), Reference<referenceO3::runReference>,
                                     shape, method, n)
            ->Unit(benchmark::kMillisecond);
      }
    }
  }
}

}  // namespace
}  // namespace trox::shapes

int main(int argc, char** argv) {
  trox::shapes::registerAll();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

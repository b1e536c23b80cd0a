// The engine as one value: the model and its prepared form, the simulation settings, the run and
// its results, the random generator, the optimisation and the frequency analysis. Engine
// functions take it; two instances share nothing, so a sweep, a Python thread or a test may hold
// several. The host is given at construction and reached through engine.host only.
#pragma once

#include "freq/command_language.h"
#include "freq/frequency_response.h"
#include "freq/tf_labels.h"
#include "model/engine_host.h"
#include "model/model_store.h"
#include "opt/optimisation.h"
#include "sim/evaluate.h"
#include "sim/prepare.h"
#include "sim/random.h"
#include "sim/run.h"
#include "sim/settings.h"

namespace trox {

struct Engine;

struct Engine {
  explicit Engine(EngineHost& engineHost) : host(engineHost) {}
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  EngineHost& host;
  ModelStore modelStore;
  PreparedModel preparedModel;
  SimSettings simSettings;
  RunState runState;
  RandomGenerator random;
  NoiseMemory noiseMemory;
  OptimisationSettings optimisationSettings;
  OptimisationRun optimisationRun;
  TfSlots tfSlots;
  TfLabels tfLabels;
  FrequencyRange frequencyRange;
};

// Puts everything as at program start; the host stays.
inline void resetEngine(Engine& engine) {
  engine.modelStore = ModelStore{};
  engine.preparedModel = PreparedModel{};
  engine.simSettings = SimSettings{};
  engine.runState = RunState{};
  engine.random = RandomGenerator{};
  engine.noiseMemory = NoiseMemory{};
  engine.optimisationSettings = OptimisationSettings{};
  engine.optimisationRun = OptimisationRun{};
  engine.tfSlots = TfSlots{};
  engine.tfLabels = TfLabels{};
  engine.frequencyRange = FrequencyRange{};
}

}  // namespace trox

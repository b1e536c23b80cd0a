// The five settings that steer every simulation, with their defaults. They
// live for the whole program and are not part of the model file.
#pragma once

#include <cstdint>

namespace trox {

struct Engine;

enum IntegrationMethod : uint8_t {
  methodKuttaMerson = 1,
  methodFehlberg = 2,
  methodRungeKutta = 3,
  methodEuler = 4,  // Heun's predictor-corrector
};

struct SimSettings {
  uint8_t integrationMethod = methodFehlberg;
  float errorTolerance = 0.01f;  // methods 1 and 2
  float fixedStep = 0.01f;       // methods 3 and 4; the run gives it the sign of tK - t0
  float t0 = 0;
  float tK = 1;
};

// Puts every setting back to its default.
void resetSimSettings(Engine& engine);

// Number of work vectors of stateCount reals the method needs (x, dx and scratch).
int workVectorCount(int method);

}  // namespace trox

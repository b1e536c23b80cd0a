// Evaluation of the prepared model: every block output at time t into
// engine.runState.blockOutputs and every state derivative into dx.
#pragma once

namespace trox {

struct Engine;

// Memory of the polar-method noise source, shared by all type-22 blocks for
// the whole program; never reset by a run.
struct NoiseMemory {
  bool gaussPending = false;
  float gaussSpare = 0;
};

// Forgets the pending deviate (tests only).
void resetNoiseMemory(Engine& engine);

// Requires modelPrepared and blockOutputs sized. x and dx have stateCount
// elements, 0-based: state k of the block list is x[k - 1].
void evaluateModel(Engine& engine, float t, const float* x, float* dx);

}  // namespace trox

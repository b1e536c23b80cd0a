// Heun's predictor-corrector with the fixed step (method 4).
#pragma once

namespace trox {

struct Engine;

// Advances engine.runState.simTime to tEnd (stateCount > 0); returns early when the
// run check sets runError.
void integrateEuler(Engine& engine, float tEnd);

}  // namespace trox

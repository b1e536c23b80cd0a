// Kutta-Merson's method with step control against the error tolerance (method 1).
#pragma once

namespace trox {

struct Engine;

// Advances engine.runState.simTime to tEnd (stateCount > 0); returns early when the
// run check sets runError.
void integrateKuttaMerson(Engine& engine, float tEnd);

}  // namespace trox

// The classic fourth-order Runge-Kutta method with the fixed step (method 3).
#pragma once

namespace trox {

struct Engine;

// Advances engine.runState.simTime to tEnd (stateCount > 0); returns early when the
// run check sets runError.
void integrateRungeKutta(Engine& engine, float tEnd);

}  // namespace trox

// Fehlberg's fourth/fifth-order pair with the step control of RKF45 (method 2).
#pragma once

namespace trox {

struct Engine;

// Advances engine.runState.simTime to tEnd (stateCount > 0); returns early when the
// run check sets runError.
void integrateFehlberg(Engine& engine, float tEnd);

}  // namespace trox

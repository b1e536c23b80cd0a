// Fehlberg's fourth/fifth-order pair with the step control of RKF45 (method 2).
#pragma once

namespace trox {

// Advances runState.simTime to tEnd (stateCount > 0); returns early when the
// run check sets runError.
void integrateFehlberg(float tEnd);

}  // namespace trox

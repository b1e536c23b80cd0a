// Heun's predictor-corrector with the fixed step (method 4).
#pragma once

namespace trox {

// Advances runState.simTime to tEnd (stateCount > 0); returns early when the
// run check sets runError.
void integrateEuler(float tEnd);

}  // namespace trox

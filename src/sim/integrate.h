// Advancing the state vector to a target time with the selected method.
#pragma once

namespace trox {

// Advances runState.simTime to tEnd with simSettings.integrationMethod; returns
// early, at the last completed step, as soon as runError is not 0.
void integrate(float tEnd);

}  // namespace trox

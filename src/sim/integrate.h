// Advancing the state vector to a target time with the selected method.
#pragma once

namespace trox {

struct Engine;

// Advances engine.runState.simTime to tEnd with engine.simSettings.integrationMethod; returns
// early, at the last completed step, as soon as runError is not 0.
void integrate(Engine& engine, float tEnd);

}  // namespace trox

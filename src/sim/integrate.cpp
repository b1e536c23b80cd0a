// integrate: the common start of the methods and the choice between them. The
// methods compute in 32-bit reals throughout, with exactly their own formulas.
#include "sim/integrate.h"

#include <cassert>

#include "engine/engine.h"
#include "sim/euler.h"
#include "sim/evaluate.h"
#include "sim/fehlberg.h"
#include "sim/kutta_merson.h"
#include "sim/prepare.h"
#include "sim/rk4.h"
#include "sim/run.h"
#include "sim/run_check.h"
#include "sim/settings.h"

namespace trox {

void integrate(Engine& engine, float tEnd) {
  const int method = engine.simSettings.integrationMethod;
  assert(engine.runState.workVectors >= workVectorCount(method));
  if (engine.preparedModel.stateCount == 0) {
    engine.runState.simTime = tEnd;
    evaluateModel(engine, tEnd, workVector(engine, 0), workVector(engine, 1));
    runCheck(engine);
    return;
  }
  switch (method) {
    case methodKuttaMerson:
      integrateKuttaMerson(engine, tEnd);
      break;
    case methodRungeKutta:
      integrateRungeKutta(engine, tEnd);
      break;
    case methodEuler:
      integrateEuler(engine, tEnd);
      break;
    default:
      integrateFehlberg(engine, tEnd);
      break;
  }
}

}  // namespace trox

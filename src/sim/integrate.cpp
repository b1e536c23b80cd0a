// integrate: the common start of the methods and the choice between them. The
// methods compute in 32-bit reals throughout, with exactly their own formulas.
#include "sim/integrate.h"

#include <cassert>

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

void integrate(float tEnd) {
  const int method = simSettings.integrationMethod;
  assert(runState.workVectors >= workVectorCount(method));
  if (preparedModel.stateCount == 0) {
    runState.simTime = tEnd;
    evaluateModel(tEnd, workVector(0), workVector(1));
    runCheck();
    return;
  }
  switch (method) {
    case methodKuttaMerson:
      integrateKuttaMerson(tEnd);
      break;
    case methodRungeKutta:
      integrateRungeKutta(tEnd);
      break;
    case methodEuler:
      integrateEuler(tEnd);
      break;
    default:
      integrateFehlberg(tEnd);
      break;
  }
}

}  // namespace trox

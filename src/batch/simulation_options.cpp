// Checking and applying the simulation options.
#include "batch/simulation_options.h"

#include <cmath>

#include "batch/batch_host.h"
#include "batch/batch_output.h"
#include "engine/engine.h"
#include "sim/settings.h"

namespace trox {
namespace {

// Overlays the given options on a copy of simSettings, checks the merged result and only then
// writes it back together with the step budget. A refused option therefore leaves simSettings and
// batchHost as they were. The helper here reports the usage error and returns false, so each check
// can leave with a single return.
bool refuse(std::ostream& err, const char* what) {
  usageError(err, what);
  return false;
}

}  // namespace

bool applySimulationOptions(Engine& engine, const SimulationOptions& options, std::ostream& err) {
  SimSettings settings = engine.simSettings;
  if (options.method) settings.integrationMethod = static_cast<uint8_t>(*options.method);
  if (options.tolerance) settings.errorTolerance = *options.tolerance;
  if (options.step) settings.fixedStep = *options.step;
  if (options.t0) settings.t0 = *options.t0;
  if (options.tK) settings.tK = *options.tK;

  if (settings.integrationMethod < methodKuttaMerson || settings.integrationMethod > methodEuler) {
    return refuse(err, "--method must be 1, 2, 3 or 4");
  }
  if (!(std::isfinite(settings.errorTolerance) && settings.errorTolerance > 0)) {
    return refuse(err, "--tol must be a finite number above 0");
  }
  if (!(std::isfinite(settings.fixedStep) && settings.fixedStep != 0)) {
    return refuse(err, "--step must be a finite number other than 0");
  }
  const float span = settings.tK - settings.t0;
  if (!std::isfinite(settings.t0) || !std::isfinite(settings.tK) || !std::isfinite(span)) {
    return refuse(err, "--t0 and --tk must be finite, and so must tk - t0");
  }
  if (options.maxSteps < 1) return refuse(err, "--max-steps must be at least 1");
  const bool fixedStepMethod =
      settings.integrationMethod == methodRungeKutta || settings.integrationMethod == methodEuler;
  if (fixedStepMethod &&
      std::fabs(double(span)) / std::fabs(double(settings.fixedStep)) > double(options.maxSteps)) {
    return refuse(err, "--step is too small: the run would take more than --max-steps steps");
  }
  engine.simSettings = settings;
  engine.runState.stepBudget = options.maxSteps;
  engine.runState.stepBudgetSpent = false;
  return true;
}

}  // namespace trox

// A parametric optimisation without the screen: the checks of a parameter,
// and the search of the screen's F3 set up from a job. The work of
// trox-batch optimise, shared with the Python module.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "opt/optimisation.h"

namespace trox {

struct Engine;

// Why a parameter cannot enter the table ("" when it can): the block and the
// parameter must exist and the bounds be finite with minimum <= maximum.
std::string optParamProblem(Engine& engine, const OptParamEntry& entry);

struct OptimisationJob {
  int goal = 0;  // a block of the model
  int method = optCoordinateDescent;
  std::optional<float> interval;      // the settings' default when unset
  std::vector<OptParamEntry> params;  // 1 to maxOptParams entries without a problem
  int64_t evalsAllowed = -1;          // counted evaluations before it stops; negative = no limit
};

enum class SearchOutcome {
  completed,        // the method's stopping rule, or the evaluations allowed
  overflow,         // a block output overflow ended the search
  stepFailure,      // a step-size failure ended the search
  stepBudgetSpent,  // the step budget ran out
};

// Puts the job into the engine's optimisation settings and prepares the
// model; false when preparation refused it (the host holds the error).
bool setUpOptimisation(Engine& engine, const OptimisationJob& job);

// Runs the search set up, each counted evaluation going to the host's
// evaluationDone, and writes the best values into the model
// (optimisationRun.best holds them too).
SearchOutcome runOptimisationJob(Engine& engine);

}  // namespace trox

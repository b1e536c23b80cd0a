// Parametric optimisation: the settings and parameter table, the working state
// of one run, the goal evaluation and the three search methods.
//
// Every evaluation of the goal writes the trial point into the model, runs the
// simulation from t0 to tK and reads the goal block's output. The methods reach
// the goal only through OptimisationRun::goal (evaluateGoal in a real run), so
// the tests can put a plain function behind the same algorithms. Arrays are
// 0-based here: coordinate k of the search is entry k of OptParamTable.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/numeric.h"

namespace trox {

struct Engine;

constexpr int maxOptParams = 10;

// One parameter to optimise.
struct OptParamEntry {
  int16_t block = 0;       // block that owns the parameter
  int16_t paramIndex = 0;  // 1-based position in that block's params
  float minimum = 0;       // bounds of the search; minimum <= maximum
  float maximum = 0;
};

enum OptMethod : int16_t {
  optCoordinateDescent = 1,
  optDirectSearch = 2,
  optMonteCarlo = 3,
};

struct OptimisationSettings {
  int16_t goalBlock = 0;                     // block whose output is minimised; 0 = none chosen
  int16_t optParamCount = 0;                 // valid entries of OptParamTable, 0 to 10
  float uncertaintyInterval = 0.1f;          // tolerance of the search
  int16_t optMethod = optCoordinateDescent;  // another value runs no method
  std::array<OptParamEntry, maxOptParams> OptParamTable{};
};

// Puts the settings as at program start.
void resetOptimisationSettings(Engine& engine);

// Block n was deleted: a goal or table entry naming it is dropped, higher numbers drop by one.
void renumberOptimisationSettings(OptimisationSettings& settings, int n);

// The answer of one goal evaluation: proceed = false means stop the search
// (ESC, a Fehlberg failure or an overflow ended the run).
struct GoalAnswer {
  float value = 0;
  bool proceed = false;
};

// Writes trial into the model, runs the simulation and reads the goal value;
// counts the evaluation and keeps the best point unless the run was stopped.
GoalAnswer evaluateGoal(Engine& engine);

// The working state of one optimisation run.
struct OptimisationRun {
  int n = 0;  // parameters in the search
  int16_t goalBlock = 0;
  std::array<float*, maxOptParams> param{};  // the model cells trial values go to
  std::array<float, maxOptParams> trial{};
  std::array<float, maxOptParams> lower{};
  std::array<float, maxOptParams> upper{};
  std::array<float, maxOptParams> best{};  // parameter values of the best evaluation
  float bestValue = infiniteValue;
  int32_t evaluations = 0;   // completed goal evaluations
  int32_t improvements = 0;  // evaluations that lowered bestValue
  // Goal evaluations allowed before the search stops as if ESC were pressed (the batch tool's
  // --evals); negative = no limit. runOptimisation keeps it.
  int32_t evaluationBudget = -1;
  // Evaluates at trial; tests may put a plain function here.
  GoalAnswer (*goal)(Engine& engine) = evaluateGoal;
};

// Empties the run state.
void resetOptimisationRun(Engine& engine);

// The F3 command of the optimisation screen: checks the goal and the table,
// prepares the model, runs the chosen method and writes the best values found
// into the model.
void runOptimisation(Engine& engine);

// Counts a completed evaluation with goal value f: keeps the values now held by
// the model parameters as the best point when f is strictly below bestValue,
// and adds the progress row. evaluateGoal ends with it; a test goal may too.
GoalAnswer recordEvaluation(Engine& engine, float f);

// sqrt of the machine epsilon of 80-bit extended reals (2^-63): the relative
// accuracy the line search and the direct search allow for.
float searchEpsilon();

// Brent's minimisation of the goal along coordinate k within [a, b] (golden
// section and parabolic interpolation); returns the minimiser. proceed is false
// as soon as an evaluation answered stop.
struct LineAnswer {
  float x = 0;
  bool proceed = false;
};
LineAnswer lineMinimum(Engine& engine, float a, float b, float tol, int k);

// The three methods; each returns when its stopping rule is met or an
// evaluation answers stop.
void coordinateDescent(Engine& engine);
void directSearch(Engine& engine);
void monteCarlo(Engine& engine);

}  // namespace trox

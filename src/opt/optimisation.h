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

extern OptimisationSettings optimisationSettings;

// Puts the settings as at program start.
void resetOptimisationSettings();

// The method names as the settings panel shows them: 14 CP866 bytes each,
// blank-padded; "" for a code outside 1..3.
const char* optMethodName(int method);

// The answer of one goal evaluation: proceed = false means stop the search
// (ESC, a Fehlberg failure or an overflow ended the run).
struct GoalAnswer {
  float value = 0;
  bool proceed = false;
};

// Writes trial into the model, runs the simulation and reads the goal value;
// counts the evaluation and keeps the best point unless the run was stopped.
GoalAnswer evaluateGoal();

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
  int32_t evaluations = 0;              // completed goal evaluations
  int32_t improvements = 0;             // evaluations that lowered bestValue
  GoalAnswer (*goal)() = evaluateGoal;  // evaluates at trial; tests may put a plain function here
};

extern OptimisationRun optimisationRun;

// Empties the run state.
void resetOptimisationRun();

// The F3 command of the optimisation screen: checks the goal and the table,
// prepares the model, runs the chosen method and writes the best values found
// into the model.
void runOptimisation();

// Counts a completed evaluation with goal value f: keeps the values now held by
// the model parameters as the best point when f is strictly below bestValue,
// and adds the progress row. evaluateGoal ends with it; a test goal may too.
GoalAnswer recordEvaluation(float f);

// " Время счета текущего шага: hh:mm:ss.cc" (CP866) for a run that started and
// ended at these times of day in hundredths; 0 when it crossed midnight.
std::string elapsedStepText(int32_t startHundredths, int32_t endHundredths);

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
LineAnswer lineMinimum(float a, float b, float tol, int k);

// The three methods; each returns when its stopping rule is met or an
// evaluation answers stop.
void coordinateDescent();
void directSearch();
void monteCarlo();

}  // namespace trox

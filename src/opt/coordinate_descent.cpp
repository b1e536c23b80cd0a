// Coordinate descent: one line search per parameter in turn, sweep after sweep,
// until the best value of the first parameter settles.
#include <cmath>

#include "engine/engine.h"
#include "opt/optimisation.h"

namespace trox {
namespace {

// The sweep goes on while the best first parameter still moves by at least the
// interval, relative to its previous value. The relative change is taken
// against |previous| (a negative previous value would make every quotient
// negative and stop the search at once), and against 1 when previous is 0,
// where a quotient has no meaning.
bool stillMoving(float previous, float current, float interval) {
  const double change = std::fabs(double(previous) - current);
  const double scale = previous == 0 ? 1.0 : std::fabs(double(previous));
  return change / scale >= interval;
}

}  // namespace

void coordinateDescent(Engine& engine) {
  OptimisationRun& run = engine.optimisationRun;
  const float interval = engine.optimisationSettings.uncertaintyInterval;
  bool first = true;
  float previous = 0;
  if (run.n == 0) return;  // no sweep could ever end
  for (;;) {
    for (int k = 0; k < run.n; ++k) {
      const LineAnswer line = lineMinimum(engine, run.lower[k], run.upper[k], interval, k);
      if (!line.proceed) return;
      run.trial[k] = line.x;
      if (k != 0) continue;
      if (first) {
        previous = run.best[0];
        first = false;
      } else if (stillMoving(previous, run.best[0], interval)) {
        previous = run.best[0];
      } else {
        return;
      }
    }
  }
}

}  // namespace trox

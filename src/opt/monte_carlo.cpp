// Monte Carlo search: uniform random trial points inside the bounds until the
// user stops it; it has no stopping rule of its own.
#include "engine/engine.h"
#include "opt/optimisation.h"
#include "sim/random.h"

namespace trox {

void monteCarlo(Engine& engine) {
  OptimisationRun& run = engine.optimisationRun;
  for (;;) {
    for (int i = 0; i < run.n; ++i) {
      const float r = nextRandom(engine.random);
      run.trial[i] = toStored(double(r) * (double(run.upper[i]) - run.lower[i]) + run.lower[i]);
    }
    if (!run.goal(engine).proceed) return;
  }
}

}  // namespace trox

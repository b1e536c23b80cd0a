// optimise MODEL: parametric optimisation as the optimisation screen runs it.
#include "batch/batch_output.h"
#include "batch/commands.h"

namespace trox {

int runOptimise(const OptimiseOptions&, std::ostream&, std::ostream& err) {
  return usageError(err, "optimise is not available yet");
}

}  // namespace trox

// The optimisation settings: their program-start values, and how block numbers move in them.
#include "engine/engine.h"
#include "opt/optimisation.h"

namespace trox {

void resetOptimisationSettings(Engine& engine) {
  engine.optimisationSettings = OptimisationSettings{};
}

void renumberOptimisationSettings(OptimisationSettings& settings, int n) {
  settings.goalBlock = renumberedReference(settings.goalBlock, n);
  // An entry of the deleted block is dropped, the last entry taking its place as in the table.
  for (int i = 0; i < settings.optParamCount;) {
    OptParamEntry& entry = settings.OptParamTable[i];
    entry.block = renumberedReference(entry.block, n);
    if (entry.block != 0) {
      ++i;
    } else {
      entry = settings.OptParamTable[settings.optParamCount - 1];
      --settings.optParamCount;
    }
  }
}

}  // namespace trox

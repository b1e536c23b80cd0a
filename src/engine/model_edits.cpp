// deleteBlock: one deletion, every holder of block numbers told.
#include "engine/model_edits.h"

#include "engine/engine.h"
#include "sim/derived_data.h"

namespace trox {

void deleteBlock(Engine& engine, int n) {
  removeBlock(engine, n);
  renumberOptimisationSettings(engine.optimisationSettings, n);
  markModelChanged(engine);
  engine.host.blockDeleted(n);
}

}  // namespace trox

// The host of the Python models and the start of each operation.
#include "python/python_model.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace trox {

void PythonHost::evaluationDone(int32_t evaluations, float f, float bestValue) {
  rows.push_back(OptimisationRow{evaluations, f, bestValue});
}

void PythonHost::internalError(int code, int number) {
  throw std::logic_error("error " + std::to_string(code) + " block " + std::to_string(number) +
                         ": internal inconsistency of the engine");
}

EngineAccess::EngineAccess(PythonModel& model) : lock_(model.mutex) {
  ModelStore kept = std::move(model.engine.modelStore);
  resetEngine(model.engine);
  model.engine.modelStore = std::move(kept);
  model.host.lastError = 0;
  model.host.shownBlock = 0;
  model.host.rows.clear();
}

}  // namespace trox

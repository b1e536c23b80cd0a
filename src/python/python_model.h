// One trox.Model: its own engine with a quiet host, and the access that
// lets one thread at a time work on it.
//
// Settings, slots and the random generator start from their defaults in
// every operation, as in a fresh trox-batch, so a call gives the same numbers
// whatever ran before it; only the model itself carries over.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "batch/batch_host.h"
#include "engine/engine.h"

namespace trox {

// One counted evaluation, as trox-batch optimise prints it.
struct OptimisationRow {
  int32_t evaluation = 0;
  float goal = 0;
  float best = 0;
};

// The batch tool's record of errors, and the evaluations kept for Python. An
// inconsistency inside the engine throws, so that Python gets a RuntimeError
// instead of losing the interpreter.
class PythonHost : public BatchHost {
 public:
  std::vector<OptimisationRow> rows;

  void evaluationDone(int32_t evaluations, float f, float bestValue) override;
  [[noreturn]] void internalError(int code, int number) override;
};

struct PythonModel {
  PythonHost host;
  Engine engine{host};
  std::mutex mutex;
};

// Holds the model's lock for one operation, with everything but the model
// put back as at the engine's start.
class EngineAccess {
 public:
  explicit EngineAccess(PythonModel& model);

 private:
  std::lock_guard<std::mutex> lock_;
};

}  // namespace trox

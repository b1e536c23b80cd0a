// The quiet engine host of the batch tool, which remembers what the engine reported, and the
// engine every command works on.
#pragma once

#include <ostream>

#include "engine/engine.h"

namespace trox {

class BatchHost : public EngineHost {
 public:
  int lastError = 0;   // last code reported (the signals 0 and -1 are not kept)
  int shownBlock = 0;  // last block shown blinking; 0 = none
  // Where an optimisation's progress rows go ("evaluations,f,best"); null = nowhere.
  std::ostream* evaluationRows = nullptr;

  void reportError(int code) override;
  void showBlock(int block) override;
  [[noreturn]] void internalError(int code, int number) override;
  void evaluationDone(int32_t evaluations, float f, float bestValue) override;
};

// One command's engine with its host, as at program start.
struct BatchSession {
  BatchHost host;
  Engine engine{host};
};

}  // namespace trox

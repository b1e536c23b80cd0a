// The quiet engine host of the batch tool, which remembers what the engine reported, and the
// engine every command works on.
#pragma once

#include <cstdint>
#include <ostream>

#include "engine/engine.h"

namespace trox {

class BatchHost : public EngineHost {
 public:
  int lastError = 0;   // last code reported (the signals 0 and -1 are not kept)
  int shownBlock = 0;  // last block shown blinking; 0 = none
  // Where an optimisation's progress rows go ("evaluations,f,best"); null = nowhere.
  std::ostream* evaluationRows = nullptr;

  // The progress line on a terminal (progress_line.h) while a command runs: the simulated time
  // of progressEngine's run, or the evaluations and the best value of a search.
  enum class Progress : uint8_t { none, simulatedTime, evaluations };
  Progress progress = Progress::none;
  const Engine* progressEngine = nullptr;
  int32_t evaluations = 0;  // the last counted evaluation and its best value
  float bestValue = 0;

  void reportError(int code) override;
  bool stopRequested() override;
  void showBlock(int block) override;
  [[noreturn]] void internalError(int code, int number) override;
  void evaluationDone(int32_t evaluations, float f, float bestValue) override;

 private:
  void refreshProgress();
};

// One command's engine with its host, as at program start.
struct BatchSession {
  BatchHost host;
  Engine engine{host};
};

}  // namespace trox

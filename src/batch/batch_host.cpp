// Engine host callbacks of the batch tool.
#include "batch/batch_host.h"

#include <cstdio>
#include <cstdlib>

#include "batch/batch_output.h"
#include "batch/progress_line.h"

namespace trox {

void BatchHost::reportError(int code) {
  if (code != 0 && code != -1) lastError = code;
}

bool BatchHost::stopRequested() {
  refreshProgress();
  return false;
}

void BatchHost::showBlock(int block) { shownBlock = block; }

void BatchHost::internalError(int code, int number) {
  std::fprintf(stderr, "error %d block %d: internal inconsistency\n", code, number);
  std::fflush(stderr);
  std::_Exit(3);
}

void BatchHost::evaluationDone(int32_t evaluationCount, float f, float best) {
  evaluations = evaluationCount;
  bestValue = best;
  refreshProgress();
  if (evaluationRows == nullptr) return;
  *evaluationRows << evaluationCount << "," << csvNumber(f) << "," << csvNumber(best) << "\n";
}

void BatchHost::refreshProgress() {
  if (progress == Progress::none || !progressDue()) return;
  if (progress == Progress::simulatedTime) {
    showProgress("simulate: t = " + csvNumber(progressEngine->runState.simTime) + " of " +
                 csvNumber(progressEngine->simSettings.tK));
  } else if (evaluations > 0) {
    showProgress("optimise: " + std::to_string(evaluations) + " evaluations, best " +
                 csvNumber(bestValue));
  }
}

}  // namespace trox

// Engine host callbacks of the batch tool.
#include "batch/batch_host.h"

#include <cstdio>
#include <cstdlib>

#include "batch/batch_output.h"

namespace trox {

void BatchHost::reportError(int code) {
  if (code != 0 && code != -1) lastError = code;
}

void BatchHost::showBlock(int block) { shownBlock = block; }

void BatchHost::internalError(int code, int number) {
  std::fprintf(stderr, "error %d block %d: internal inconsistency\n", code, number);
  std::fflush(stderr);
  std::_Exit(3);
}

void BatchHost::evaluationDone(int32_t evaluations, float f, float bestValue) {
  if (evaluationRows == nullptr) return;
  *evaluationRows << evaluations << "," << csvNumber(f) << "," << csvNumber(bestValue) << "\n";
}

}  // namespace trox

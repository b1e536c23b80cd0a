// Engine host callbacks of the batch tool.
#include "batch/batch_host.h"

#include <cstdio>
#include <cstdlib>

#include "model/engine_host.h"

namespace trox {

// Answers the engine's callbacks without a screen or keyboard: errors and shown blocks are
// recorded in batchHost, and ESC is simulated there. A key poll reports escPending, and readEsc
// then consumes it and sets escDelivered. installBatchHost resets the record, so a poll budget
// must be set after it.
BatchHost batchHost;

namespace {

void recordError(int code) {
  if (code != 0 && code != -1) batchHost.lastError = code;
}

void recordShownBlock(int block) { batchHost.shownBlock = block; }

bool escWaiting() {
  // With pollsLeft at 2, two polls count down and the third raises ESC. A negative value takes
  // neither branch.
  if (batchHost.pollsLeft == 0) {
    batchHost.pollBudgetSpent = true;
    batchHost.escPending = true;
  } else if (batchHost.pollsLeft > 0) {
    --batchHost.pollsLeft;
  }
  return batchHost.escPending;
}

KeyCode readEsc() {
  if (!batchHost.escPending) return keyOther;
  batchHost.escPending = false;
  batchHost.escDelivered = true;
  return keyEsc;
}

[[noreturn]] void endOnInternalError(int code, int number) {
  std::fprintf(stderr, "error %d block %d: internal inconsistency\n", code, number);
  std::fflush(stderr);
  // _Exit runs no destructors or exit handlers, hence the explicit flush before it.
  std::_Exit(3);
}

}  // namespace

void installBatchHost() {
  batchHost = BatchHost{};
  resetEngineHost();
  engineHost.reportError = recordError;
  engineHost.showBlock = recordShownBlock;
  engineHost.keyWaiting = escWaiting;
  engineHost.readKeyCode = readEsc;
  engineHost.internalError = endOnInternalError;
}

void clearBatchErrors() {
  batchHost.lastError = 0;
  batchHost.shownBlock = 0;
}

}  // namespace trox

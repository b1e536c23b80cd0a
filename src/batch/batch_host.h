// The quiet engine host of the batch tool: it remembers the last error the
// engine reported and the block it showed, and can answer ESC on request.
#pragma once

#include <cstdint>

namespace trox {

struct BatchHost {
  int lastError = 0;          // last code reported (the signals 0 and -1 are not kept)
  int shownBlock = 0;         // last block shown blinking; 0 = none
  bool escPending = false;    // the next key poll answers ESC (the stand-in for the user)
  bool escDelivered = false;  // an ESC was read since the last clear
  // Key polls left before the run is stopped as if ESC were pressed, so that
  // no argument can make a run go on for ever; negative = no limit.
  int64_t pollsLeft = -1;
  bool pollBudgetSpent = false;  // the budget stopped a run
};

extern BatchHost batchHost;

// Clears the record and wires the engine host to it.
void installBatchHost();

// Clears the record of the last error and block, keeping the wiring.
void clearBatchErrors();

}  // namespace trox

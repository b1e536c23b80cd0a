// Exit codes and the shared output habits of the batch commands: numbers
// with 9 significant digits and the one-line "error <code>" reports.
#pragma once

#include <ostream>
#include <string>

namespace trox {

class BatchHost;

enum BatchExit : int {
  exitSuccess = 0,
  exitUsage = 2,  // bad arguments
  exitModel = 3,  // a bad model file, or a model refused by preparation
  exitRun = 4,    // a run stopped by overflow or a failed step
  exitSweep = 5,  // a sweep point that did not run, or files that could not be written
  exitWrite = 5,  // the same code: an output file that could not be written
};

// A 32-bit value as text that reads back to the same value (9 significant
// digits); every NaN is "nan".
std::string csvNumber(float value);

// "error <code>[ block <n>]: <what>" from the host's record of the engine's
// last report; code 0 when the engine reported nothing.
void printEngineError(std::ostream& err, const BatchHost& host, const std::string& what);

// A usage error: "error: <what>", exit code 2.
int usageError(std::ostream& err, const std::string& what);

}  // namespace trox

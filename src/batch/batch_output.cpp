// Number text and error lines of the batch commands.
#include "batch/batch_output.h"

#include <cmath>
#include <cstdio>

#include "batch/batch_host.h"

namespace trox {

std::string csvNumber(float value) {
  // One spelling for a NaN, whatever its sign bit.
  if (std::isnan(value)) return "nan";
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

void printEngineError(std::ostream& err, const BatchHost& host, const std::string& what) {
  err << "error " << host.lastError;
  if (host.shownBlock != 0) err << " block " << host.shownBlock;
  err << ": " << what << "\n";
}

int usageError(std::ostream& err, const std::string& what) {
  err << "error: " << what << "\n";
  return exitUsage;
}

}  // namespace trox

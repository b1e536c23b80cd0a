// freq MODEL: frequency analysis through the command language.
#include "batch/batch_output.h"
#include "batch/commands.h"

namespace trox {

int runFreq(const FreqOptions&, std::ostream&, std::ostream& err) {
  return usageError(err, "freq is not available yet");
}

}  // namespace trox

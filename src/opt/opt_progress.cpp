// The quiet progress sink: what the batch tool and the tests start from.
#include "opt/opt_progress.h"

namespace trox {
namespace {

void noDialog() {}
void quietRunStart() {}
void quietElapsedTime(const char*) {}
void quietEvaluation(int32_t, float, float) {}
void quietRunEnd() {}
void quietSummary(int32_t, int32_t, float) {}

constexpr OptProgress quietProgress{noDialog,        noDialog,    quietRunStart, quietElapsedTime,
                                    quietEvaluation, quietRunEnd, quietSummary};

}  // namespace

OptProgress optProgress = quietProgress;

void resetOptProgress() { optProgress = quietProgress; }

}  // namespace trox

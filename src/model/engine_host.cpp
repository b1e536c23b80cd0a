// The quiet host's end of the program on an internal inconsistency.
#include "model/engine_host.h"

#include <cstdlib>

namespace trox {

void EngineHost::internalError(int, int) { std::abort(); }

}  // namespace trox

// The quiet host: what the batch tool and the tests run with.
#include "model/engine_host.h"

#include <cstdlib>

namespace trox {
namespace {

void quietReport(int) {}
void quietShowBlock(int) {}
bool noKeyWaiting() { return false; }
KeyCode noKey() { return keyOther; }
void quietInfoBox(int, int) {}
int32_t clockAtZero() { return 0; }
uint32_t allMemoryFree() { return UINT32_MAX; }
[[noreturn]] void abortOnInternalError(int, int) { std::abort(); }

constexpr EngineHost quietHost{quietReport,  quietShowBlock, noKeyWaiting, noKey,
                               quietInfoBox, clockAtZero,    allMemoryFree, abortOnInternalError};

}  // namespace

EngineHost engineHost = quietHost;

void resetEngineHost() { engineHost = quietHost; }

}  // namespace trox

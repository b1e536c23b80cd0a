#include "sim/run_check.h"
namespace trox {
void runCheck() {}
}  // namespace trox

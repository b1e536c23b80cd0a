#include "sim/random.h"
namespace trox {
float nextRandom() { return 0; }
void resetRandom() {}
}  // namespace trox

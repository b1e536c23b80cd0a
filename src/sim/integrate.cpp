#include "sim/integrate.h"
namespace trox {
void integrate(float) {}
}  // namespace trox

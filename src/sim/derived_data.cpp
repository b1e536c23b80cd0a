#include "sim/derived_data.h"
namespace trox {
DerivedDataHooks derivedDataHooks;
void discardDerivedData() {}
}  // namespace trox

// The reference loops at -O2 (the flag is set for this file in CMakeLists.txt).
#define REFERENCE_NAMESPACE referenceO2
#include "reference_shapes.inc"

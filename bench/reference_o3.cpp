// The reference loops at -O3 (the flag is set for this file in CMakeLists.txt).
#define REFERENCE_NAMESPACE referenceO3
#include "reference_shapes.inc"

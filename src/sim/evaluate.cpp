#include "sim/evaluate.h"
namespace trox {
NoiseMemory noiseMemory;
void resetNoiseMemory() { noiseMemory = NoiseMemory{}; }
void evaluateModel(float, const float*, float*) {}
}  // namespace trox

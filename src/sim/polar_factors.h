// The polar method's factors sqrt(-2 ln s / s) for a batch of squared radii,
// computed side by side instead of one logarithm at a time.
#pragma once

namespace trox {

// Squared radii polarFactors takes at a time.
constexpr int polarBatch = 16;

// The factors of s[0..count), count <= polarBatch, each s a float in
// [2^-46, 1) as the polar method draws them, into factors: each with the bits
// of blockEquations::polarFactor, whose logarithm is the library's. Gives how
// many of them it had to compute by polarFactor itself.
int polarFactors(const float* s, int count, float* factors);

}  // namespace trox

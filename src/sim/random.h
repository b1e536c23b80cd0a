// The uniform generator of an engine: fixed seed, never reseeded, so the noise blocks and the
// Monte Carlo search repeat after every start of the engine. PCG32 (O'Neill's permuted
// congruential generator, XSH-RR output), a small state with good statistics; inline, as the
// noise blocks draw from it in their evaluation loop.
#pragma once

#include <cstdint>

namespace trox {

// PCG32 state; a new generator starts at the fixed seed.
struct RandomGenerator {
  uint64_t state = 0x853c49e6748fea9bULL;
};

// 24 random bits: a uniform integer in [0, 2^24).
inline uint32_t nextRandomBits(RandomGenerator& generator) {
  const uint64_t old = generator.state;
  generator.state = old * 6364136223846793005ULL + 1442695040888963407ULL;
  const uint32_t xorShifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  const uint32_t rotation = static_cast<uint32_t>(old >> 59);
  const uint32_t word = (xorShifted >> rotation) | (xorShifted << ((32 - rotation) & 31));
  return word >> 8;
}

// Uniform in [0, 1): 24 random bits fill a float's mantissa exactly, so the
// result stays below 1.
inline float nextRandom(RandomGenerator& generator) {
  return static_cast<float>(nextRandomBits(generator)) * (1.0f / 16777216.0f);
}

}  // namespace trox

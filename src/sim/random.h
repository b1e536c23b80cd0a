// The uniform generator of an engine: fixed seed, never reseeded, so the noise blocks and the
// Monte Carlo search repeat after every start of the engine.
#pragma once

#include <cstdint>

namespace trox {

// PCG32 state; a new generator starts at the fixed seed.
struct RandomGenerator {
  uint64_t state = 0x853c49e6748fea9bULL;
};

// Uniform in [0, 1).
float nextRandom(RandomGenerator& generator);

}  // namespace trox

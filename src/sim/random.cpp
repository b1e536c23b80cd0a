// The uniform generator: PCG32 (O'Neill's permuted congruential generator, XSH-RR output), a
// small state with good statistics.
#include "sim/random.h"

namespace trox {
namespace {

constexpr uint64_t multiplier = 6364136223846793005ULL;
constexpr uint64_t increment = 1442695040888963407ULL;

uint32_t nextWord(uint64_t& state) {
  const uint64_t old = state;
  state = old * multiplier + increment;
  const uint32_t xorShifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  const uint32_t rotation = static_cast<uint32_t>(old >> 59);
  return (xorShifted >> rotation) | (xorShifted << ((32 - rotation) & 31));
}

}  // namespace

float nextRandom(RandomGenerator& generator) {
  // 24 random bits fill a float's mantissa exactly, so the result stays below 1.
  return static_cast<float>(nextWord(generator.state) >> 8) * (1.0f / 16777216.0f);
}

}  // namespace trox

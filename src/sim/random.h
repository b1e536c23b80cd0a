// The one program-wide uniform generator: fixed seed, never reseeded, so the
// noise blocks and the Monte Carlo search repeat after every program start.
#pragma once

namespace trox {

// Uniform in [0, 1).
float nextRandom();

// Back to the start-up seed (tests only).
void resetRandom();

}  // namespace trox

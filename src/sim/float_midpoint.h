// The check that lets a computation of its own stand in for the library's:
// where two close doubles can round to different floats.
#pragma once

#include <cstdint>
#include <cstring>

namespace trox {

// True when g lies within 256 of its ulps of a midpoint between two floats,
// where a value that close to it could round to the other neighbour.
inline bool nearFloatMidpoint(double g) {
  uint64_t bits;
  std::memcpy(&bits, &g, sizeof bits);
  const int64_t belowFloat = int64_t(bits & 0x1FFFFFFFu);  // the bits a float drops
  const int64_t fromMidpoint = belowFloat - 0x10000000;
  return fromMidpoint > -256 && fromMidpoint < 256;
}

}  // namespace trox

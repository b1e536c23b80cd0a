// Elapsed times as the screens show them.
#pragma once

#include <cstdint>
#include <string>

namespace trox {

// "hh:mm:ss.cc" for a non-negative time in hundredths (hours as many digits as they need).
std::string clockText(int32_t hundredths);

}  // namespace trox

// Small text helper of the result screens: numbers right-aligned in a field.
#pragma once

#include <string>

namespace trox {

// The decimal text of value, right-aligned in width characters (longer when it needs more).
std::string rightAligned(int value, int width);

}  // namespace trox

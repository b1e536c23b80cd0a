// The fields of a command-line argument such as BLOCK:INDEX:MIN:MAX, and the numbers in them.
#pragma once

#include <string>
#include <vector>

namespace trox {

// The items between separators; a separator at the end leaves an empty last item.
std::vector<std::string> splitFields(const std::string& text, char separator);

// The whole text as a finite float; false for anything else (empty, trailing signs, inf, nan).
bool parseFiniteFloat(const std::string& text, float& value);

// The whole text as a decimal integer; false for anything else.
bool parseWholeInteger(const std::string& text, long& value);

}  // namespace trox

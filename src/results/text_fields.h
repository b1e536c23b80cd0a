// Small text helpers of the result screens: numbers right-aligned in a field, and text
// written at a place of the console window.
#pragma once

#include <string>

namespace trox {

// The decimal text of value, right-aligned in width characters (longer when it needs more).
std::string rightAligned(int value, int width);
// Moves the console cursor to (col, row) of the current window and writes the text there.
void writeAt(int col, int row, const std::string& text);

}  // namespace trox

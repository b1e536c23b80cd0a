// The block parameter entry on the text screen: the list form of a catalogue type's values
// and the two-stage entry (sizes, then the coefficient table) of types 1 and 52.
#pragma once

#include <vector>

namespace trox {

// Runs the dialog for a block of the type. For an existing block params holds its values;
// for a new one the library record gives count and defaults, and the placement at the end of
// the pen line is checked. True when the values were taken over: params then holds the block's
// new parameter array. The caller switches to the text screen before and back after.
bool parameterEntry(int type, std::vector<float>& params, bool existing);

}  // namespace trox

// The frequency range dialogue of the plots (F2): the low and the high end of the range, each
// as a frequency in 1/s and as its decimal logarithm; typing either sets both.
#pragma once

#include <string_view>

#include "freq/frequency_response.h"

namespace trox {

// Applies a typed text to a field of the dialogue: row 1 the frequency, row 2 its logarithm;
// column 1 the low end, column 2 the high end. False (range unchanged) for a text that is no
// number, a frequency of 0 or less, or one whose logarithm is outside the range's limits.
bool applyRangeText(int row, int column, std::string_view text, FrequencyRange& range);

// The dialogue; the plot is redrawn by the caller afterwards.
void changeFrequencyRange();

}  // namespace trox

// The Nyquist plot (the amplitude-phase characteristic): Im W(jw) over Re W(jw) with the axes,
// a dotted grid, the imaginary-part scale and a line of the real part's range and step.
#pragma once

#include "freq/frequency_response.h"
#include "ui/saved_image.h"

namespace trox {

// Saves the whole screen (returned for closing the plot), then draws the plot of a response
// computed in Nyquist mode over the frame (100, 10)-(639, 199).
SavedImage drawNyquistPlot(const FrequencyResponse& response, bool equalScales);

}  // namespace trox

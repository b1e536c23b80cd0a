// The logarithmic frequency characteristics: the empty grid with its frequency axis, and the
// amplitude (dB, scale on the left) and phase (degrees, scale on the right) curves on it.
#pragma once

#include "freq/frequency_response.h"
#include "freq/screen/plot_scales.h"

namespace trox {

// Clears and frames the plot area of the size and draws the grid and the frequency axis. A
// range of less than half a decade is reset first (see axisDecades).
void drawLfcFrame(PlotSize size);
// The two scales and the two curves of an LFC response of lfcGeometry(size).w points.
void drawLfcCurves(const FrequencyResponse& response, PlotSize size);

}  // namespace trox

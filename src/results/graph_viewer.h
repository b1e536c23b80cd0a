// The graph viewer: up to four block outputs over time, or one against another, on the whole
// screen, in black and white or in the 320 x 200 four-colour mode.
#pragma once

#include <cstdint>

namespace trox {

// F6 of the result screen: the blocks are picked in the diagram, then a viewer opens.
void chooseViewerBlocks();
// Time plot of 1 to 4 blocks.
void timePlot(int count, const int16_t* blocks);
// Phase plot: yBlock's output over xBlock's.
void phasePlot(int xBlock, int yBlock);
// The delay dialogue: viewerDelay as typed, segmentDelay as used.
void speedDialog();
// The delay after each segment for a typed delay (out of 0 .. 500: the run's length in
// seconds spread over the points).
int16_t segmentDelayFor(int typedDelayMs, float t0, float tK, int pointCount);
// Scale label k of parts + 1 evenly spaced values from `from` to `to`; worked in double, so
// that the end labels are the range's own values (a float 0 .. 3.68 scale would end at -2E-7).
float scaleLabelValue(float from, float to, int k, int parts);

}  // namespace trox

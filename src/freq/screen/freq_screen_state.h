// The state of the frequency-analysis screen and its plots that outlives one visit: the
// equal-scales flag and the current row of the command area.
#pragma once

#include <cstdint>

namespace trox {

struct FreqScreenState {
  bool equalScales = false;  // the Nyquist plot uses one range for both axes (Alt-F4)
  int16_t commandY = 151;    // top of the current command line
};
extern FreqScreenState freqScreen;

// Everything as at program start (tests).
void resetFreqScreen();

}  // namespace trox

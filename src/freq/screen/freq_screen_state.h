// The state of the frequency-analysis screen and its plots that outlives one visit: the
// equal-scales flag, the current row of the command area, and the help hooks.
#pragma once

#include <cstdint>

namespace trox {

struct FreqScreenState {
  bool equalScales = false;  // the Nyquist plot uses one range for both axes (Alt-F4)
  int16_t commandY = 151;    // top of the current command line
  // The help screens wire these; null shows nothing. help opens the main help screen (the
  // plots' F1), helpOnTopic one topic (the command lines' F1 opens topic 4).
  void (*help)() = nullptr;
  void (*helpOnTopic)(int topic) = nullptr;
};
extern FreqScreenState freqScreen;

// Everything as at program start (tests); the help hooks become null.
void resetFreqScreen();

}  // namespace trox

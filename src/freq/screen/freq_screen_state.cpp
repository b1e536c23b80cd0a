// The frequency screen's lasting state.
#include "freq/screen/freq_screen_state.h"

namespace trox {

FreqScreenState freqScreen;

void resetFreqScreen() { freqScreen = FreqScreenState{}; }

}  // namespace trox

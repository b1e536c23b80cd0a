// Tones on the speaker with fixed delays.
#include "ui/sounds.h"

#include <cstdint>

#include "platform/clock.h"
#include "platform/speaker.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

// Returns with the speaker still sounding at hz, so successive tones join without a gap and the
// caller has to end the series with noSound().
void tone(uint32_t hz, uint32_t ms) {
  sound(hz);
  delayMs(ms);
}

}  // namespace

void shortBeep() {
  if (!screenState.soundOn) return;
  tone(1200, 50);
  noSound();
}

void alarmSound() {
  if (screenState.soundOn) {
    // Each pass lasts 180 ms, so the six hold the caller for about 1.1 seconds.
    for (int i = 0; i < 6; ++i) {
      tone(800, 80);
      tone(400, 100);
    }
  }
  noSound();
}

void completionSignal() {
  if (!screenState.soundOn) return;
  tone(800, 300);
  tone(600, 300);
  tone(500, 400);
  noSound();
}

}  // namespace trox

// The warning sounds of the speaker, all honouring the sound switch.
#pragma once

namespace trox {

// 1200 Hz for 50 ms when the sound is on.
void shortBeep();
// When the sound is on, six times 800 Hz for 80 ms then 400 Hz for 100 ms; always ends silent.
void alarmSound();
// The completion signal: 800, 600, 500 Hz for 300, 300, 400 ms when the sound is on.
void completionSignal();

}  // namespace trox

// The PC speaker: a tone on or off; the backend plays it and an optional log records it.
#pragma once

#include <cstdint>
#include <string>

namespace trox {

struct SpeakerState {
  uint32_t toneHz = 0;  // 0 = silent
  std::string logPath;  // empty: no sound log
};
extern SpeakerState speaker;

void resetSpeaker();
// Starts a tone of hz (0 = off).
void sound(uint32_t hz);
void noSound();
// Records every change of the tone as "MS HZ" lines (milliseconds of the platform clock).
void setSoundLog(const std::string& path);

}  // namespace trox

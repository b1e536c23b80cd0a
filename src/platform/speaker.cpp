// The speaker: passes tones to the backend and records them in the sound log.
#include "platform/speaker.h"

#include <cstdio>

#include "platform/backend.h"

namespace trox {

// Passes each change of tone to the backend and, when a log path is set, appends a line with the
// milliseconds since logging began and the frequency. Repeating the current tone does nothing.
SpeakerState speaker;

namespace {

uint64_t logStartMs = 0;

void logTone(uint32_t hz) {
  if (speaker.logPath.empty()) return;
  std::FILE* log = std::fopen(speaker.logPath.c_str(), "a");
  if (log == nullptr) return;
  std::fprintf(log, "%llu %u\n", static_cast<unsigned long long>(backend().nowMs() - logStartMs),
               hz);
  std::fclose(log);
}

}  // namespace

void resetSpeaker() {
  speaker = SpeakerState{};
  logStartMs = 0;
}

void sound(uint32_t hz) {
  if (hz == speaker.toneHz) return;
  speaker.toneHz = hz;
  backend().tone(hz);
  logTone(hz);
}

void noSound() { sound(0); }

void setSoundLog(const std::string& path) {
  speaker.logPath = path;
  logStartMs = backend().nowMs();
  // Empties an earlier log, since logTone only appends.
  if (std::FILE* log = std::fopen(path.c_str(), "w")) std::fclose(log);
}

}  // namespace trox

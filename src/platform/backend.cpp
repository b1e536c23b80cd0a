// The backend in use, and the quiet one that serves until a real backend is installed.
#include "platform/backend.h"

#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace trox {

namespace {

// Virtual time starts at a fixed moment so that runs repeat exactly: 1994-03-01 09:00 local.
constexpr uint64_t quietStartMs = 762512400000ull;
// A program that waits this long for a key that can never come is ended.
constexpr uint64_t quietIdleLimitMs = 10ull * 60 * 1000;

class QuietBackend final : public Backend {
 public:
  void present(const Screen&) override {}
  void pumpEvents(KeyQueue& keys) override {
    if (keys.count > 0) {
      idleSinceMs = nowMs_;
      return;
    }
    if (nowMs_ - idleSinceMs > quietIdleLimitMs) quit(0);
  }
  uint64_t nowMs() override { return nowMs_; }
  void sleepMs(uint32_t ms) override { nowMs_ += ms; }
  void tone(uint32_t) override {}
  [[noreturn]] void quit(int exitCode) override { throw ProgramEnd{exitCode}; }

 private:
  uint64_t nowMs_ = quietStartMs;
  uint64_t idleSinceMs = quietStartMs;
};

QuietBackend quietBackend;
Backend* current = &quietBackend;

}  // namespace

Backend& backend() { return *current; }

void setBackend(Backend* next) {
  if (next == nullptr) {
    quietBackend = QuietBackend{};
    current = &quietBackend;
  } else {
    current = next;
  }
}

void resetPlatform() {
  setBackend(nullptr);
  resetGraphics();
  resetConsole();
  resetKeyboard();
  resetSpeaker();
  resetFiles();
  files.printCommand.clear();
}

}  // namespace trox

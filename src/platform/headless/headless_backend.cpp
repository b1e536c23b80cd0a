// The headless backend: virtual clock, scripted keys handed over on request, shots.
#include "platform/headless/headless_backend.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/backend.h"
#include "platform/screen.h"

namespace trox {

namespace {

// Virtual time starts at a fixed moment so that sessions repeat exactly: 1994-03-01 09:00.
constexpr uint64_t sessionStartMs = 762512400000ull;
constexpr uint64_t busyPollMs = 1;

class HeadlessBackend final : public Backend {
 public:
  std::vector<ScriptToken> tokens;
  size_t next = 0;
  uint64_t now = sessionStartMs;
  uint64_t keyDueMs = sessionStartMs;
  std::string shotsPrefix;
  int shotCount = 0;

  // A poll that follows a poll with no delay and no key between them is the program busy at
  // work, a run polling between its steps: it costs a millisecond, or a wait would never
  // elapse.
  bool delayedSincePoll = true;

  void present(const Screen&) override {}

  void pumpEvents(KeyQueue& keys) override {
    if (!delayedSincePoll) now += busyPollMs;
    delayedSincePoll = false;
    if (keys.count > 0) return;
    while (next < tokens.size()) {
      if (now < keyDueMs) return;
      const ScriptToken& token = tokens[next++];
      switch (token.kind) {
        case ScriptTokenKind::shot:
          writeShot();
          break;
        case ScriptTokenKind::wait:
          keyDueMs = now + token.waitMs;
          break;
        case ScriptTokenKind::key:
          pushKey(keys, token.key);
          delayedSincePoll = true;
          return;
      }
    }
    if (now >= keyDueMs) quit(0);
  }

  uint64_t nowMs() override { return now; }
  void sleepMs(uint32_t ms) override {
    now += ms;
    delayedSincePoll = true;
  }
  void tone(uint32_t) override {}

  [[noreturn]] void quit(int exitCode) override {
    writeShot();
    throw ProgramEnd{exitCode};
  }

  void writeShot() {
    if (shotsPrefix.empty()) return;
    char number[16];
    std::snprintf(number, sizeof number, "-%03d", ++shotCount);
    std::string base = shotsPrefix + number;
    Screen screen = currentScreen();
    bool ok = writeScreenPng(screen, base + ".png");
    if (!screen.graphicsShown) ok = writeScreenText(screen, base + ".txt") && ok;
    if (!ok) std::fprintf(stderr, "trox: cannot write the screenshot %s\n", base.c_str());
  }
};

HeadlessBackend session;

}  // namespace

Backend* startHeadless(const HeadlessOptions& options, std::string& error) {
  std::string script = options.scriptText;
  if (!options.keysPath.empty()) {
    std::ifstream in(options.keysPath, std::ios::binary);
    if (!in) {
      error = "cannot read the key script " + options.keysPath;
      return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    script = text.str();
  }
  std::vector<ScriptToken> tokens;
  if (!parseKeyScript(script, tokens, error)) return nullptr;
  session = HeadlessBackend{};
  session.tokens = std::move(tokens);
  session.shotsPrefix = options.shotsPrefix;
  return &session;
}

void writeHeadlessShot() { session.writeShot(); }

int headlessShotCount() { return session.shotCount; }

}  // namespace trox

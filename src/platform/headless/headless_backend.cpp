// The headless backend: virtual clock, scripted keys handed over on request, checks, shots.
#include "platform/headless/headless_backend.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/backend.h"
#include "platform/platform_main.h"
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
  uint32_t endWaitMs = 0;
  bool endWaitRunning = false;  // the script is used up and the program has asked since
  uint64_t endWaitStartMs = 0;
  std::string shotsPrefix;
  int shotCount = 0;
  int toneCount = 0;
  uint32_t stepLimit = 0;
  uint32_t steps = 0;

  // A poll that follows a poll with no delay and no key between them is the program busy at
  // work, a run polling between its steps: it costs a millisecond, or a wait would never
  // elapse.
  bool delayedSincePoll = true;

  void present(const Screen&) override {}

  void countStep() {
    if (stepLimit == 0 || ++steps <= stepLimit) return;
    std::fprintf(stderr, "trox: the session did not end within %u steps (--step-limit)\n",
                 stepLimit);
    quit(hungExitCode);
  }

  void pumpEvents(KeyQueue& keys) override {
    countStep();
    if (!delayedSincePoll) now += busyPollMs;
    delayedSincePoll = false;
    if (keys.count > 0) return;
    while (next < tokens.size()) {
      if (now < keyDueMs) return;
      endWaitRunning = false;
      // Taken out of the script, since a check may append to it.
      const ScriptToken token = std::move(tokens[next++]);
      switch (token.kind) {
        case ScriptTokenKind::shot:
          writeShot();
          break;
        case ScriptTokenKind::wait:
          keyDueMs = now + token.waitMs;
          break;
        case ScriptTokenKind::check:
          token.check();
          break;
        case ScriptTokenKind::close:
          runCloseHandler();  // a handler that keeps the window open returns here
          if (keys.count > 0) return;
          break;
        case ScriptTokenKind::key:
          pushKey(keys, token.key);
          delayedSincePoll = true;
          return;
      }
    }
    if (now < keyDueMs) return;
    if (!endWaitRunning) {
      endWaitRunning = true;
      endWaitStartMs = now;
    }
    if (now - endWaitStartMs >= endWaitMs) quit(0);
  }

  uint64_t nowMs() override { return now; }
  void sleepMs(uint32_t ms) override {
    countStep();
    now += ms;
    delayedSincePoll = true;
  }
  void tone(uint32_t hz) override { toneCount += hz != 0; }

  [[noreturn]] void quit(int exitCode) override {
    writeShot();
    throw ProgramEnd{exitCode};
  }

  void writeShot() {
    if (shotsPrefix.empty()) return;
    char number[16];
    // The number is used up even if writing fails, so later shots keep their numbering.
    std::snprintf(number, sizeof number, "-%03d", ++shotCount);
    std::string base = shotsPrefix + number;
    Screen screen = currentScreen();
    bool ok = writeScreenPng(screen, base + ".png");
    // The call stands before ok so that the text file is still written when the PNG failed.
    if (!screen.graphicsShown) ok = writeScreenText(screen, base + ".txt") && ok;
    if (!ok) std::fprintf(stderr, "trox: cannot write the screenshot %s\n", base.c_str());
  }
};

// Made on first use, so that the backend in use before any other is installed is there for
// the program's and the tests' static initialisation too.
HeadlessBackend& session() {
  static HeadlessBackend theSession;
  return theSession;
}

void append(ScriptToken token) { session().tokens.push_back(std::move(token)); }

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
  HeadlessBackend& s = session();
  s = HeadlessBackend{};
  s.tokens = std::move(tokens);
  s.shotsPrefix = options.shotsPrefix;
  s.endWaitMs = options.endWaitMs;
  s.stepLimit = options.stepLimit;
  return &s;
}

bool appendHeadlessScript(std::string_view text, std::string& error) {
  std::vector<ScriptToken> tokens;
  if (!parseKeyScript(text, tokens, error)) return false;
  for (ScriptToken& token : tokens) append(std::move(token));
  return true;
}

void appendHeadlessKey(BiosKey key) { append(ScriptToken{ScriptTokenKind::key, key, 0, {}}); }

void appendHeadlessWait(uint32_t ms) { append(ScriptToken{ScriptTokenKind::wait, {}, ms, {}}); }

void appendHeadlessCheck(std::function<void()> check) {
  append(ScriptToken{ScriptTokenKind::check, {}, 0, std::move(check)});
}

bool headlessScriptUsedUp() { return session().next == session().tokens.size(); }

void dropHeadlessScript() {
  HeadlessBackend& s = session();
  s.tokens.resize(s.next);
}

uint64_t headlessElapsedMs() { return session().now - sessionStartMs; }

int headlessToneCount() { return session().toneCount; }

void writeHeadlessShot() { session().writeShot(); }

int headlessShotCount() { return session().shotCount; }

}  // namespace trox

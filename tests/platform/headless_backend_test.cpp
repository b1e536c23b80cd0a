#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/bios_keys.h"
#include "platform/clock.h"
#include "platform/speaker.h"
#include "platform/platform_main.h"
#include "platform_test_support.h"

namespace trox {
namespace {

// The script is passed as text, with the script file name left empty. A failed ASSERT_NE leaves
// only this helper, before the backend is set.
void startSession(const std::string& script, const std::string& shots = {}) {
  resetPlatformForTest();
  std::string error;
  Backend* headless = startHeadless(HeadlessOptions{{}, script, shots}, error);
  ASSERT_NE(headless, nullptr) << error;
  setBackend(headless);
}

TEST(HeadlessBackend, KeysAreHandedOverOneAtATime) {
  startSession("\"ab\" F2");
  EXPECT_TRUE(keyPressed());
  EXPECT_EQ(keyboard.queue.count, 1) << "only one key handed over";
  flushKeys();  // a program that flushes loses nothing of the script
  EXPECT_EQ(readKey(), 'b');
  EXPECT_EQ(readKey(), 0);
  EXPECT_EQ(readKey(), biosKey("F2").scan);
  EXPECT_THROW(keyPressed(), ProgramEnd) << "script used up while the program asks for a key";
}

TEST(HeadlessBackend, WaitHoldsTheNextKeyForVirtualTime) {
  startSession("wait:100 Enter");
  uint64_t start = backend().nowMs();
  int polls = 0;
  while (!keyPressed()) {
    delayMs(20);
    ++polls;
  }
  EXPECT_EQ(polls, 5);
  EXPECT_EQ(backend().nowMs() - start, 100u);
  EXPECT_EQ(readKey(), biosKey("Enter").ch);
}

TEST(HeadlessBackend, ReadKeyLetsVirtualTimePassUntilTheKeyIsDue) {
  startSession("wait:1000 Esc");
  uint64_t start = backend().nowMs();
  EXPECT_EQ(readKey(), biosKey("Esc").ch);
  EXPECT_GE(backend().nowMs() - start, 1000u);
}

TEST(HeadlessBackend, BusyPollingLetsVirtualTimePass) {
  // A program at work (a run polling between its steps) never delays: its
  // polls alone must bring the waiting key, a millisecond each.
  startSession("wait:100 Esc");
  uint64_t start = backend().nowMs();
  int polls = 0;
  while (!keyPressed() && polls < 1000) ++polls;
  ASSERT_LT(polls, 1000) << "the wait never elapsed";
  EXPECT_EQ(readKey(), biosKey("Esc").ch);
  EXPECT_EQ(backend().nowMs() - start, 100u);
  EXPECT_EQ(polls, 100);
}

TEST(HeadlessBackend, TrailingWaitLetsTheProgramRunBeforeTheEnd) {
  startSession("Esc wait:500");
  EXPECT_EQ(readKey(), biosKey("Esc").ch);
  uint64_t start = backend().nowMs();
  try {
    for (;;) {
      keyPressed();
      delayMs(20);
    }
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 0);
  }
  EXPECT_EQ(backend().nowMs() - start, 500u);
}

TEST(HeadlessBackend, ShotsAreNumberedAndTheLastScreenIsWritten) {
  std::string prefix = tempPath("headless_shot");
  for (int i = 1; i <= 3; ++i) {
    char name[64];
    std::snprintf(name, sizeof name, "%s-%03d.png", prefix.c_str(), i);
    std::remove(name);
  }
  startSession("shot Esc", prefix);
  writeText("Hello");
  EXPECT_EQ(readKey(), biosKey("Esc").ch);
  EXPECT_EQ(headlessShotCount(), 1);
  initGraph(cgaDriver, cgaHiMode);
  EXPECT_THROW(readKey(), ProgramEnd);
  EXPECT_EQ(headlessShotCount(), 2);
  std::ifstream text(prefix + "-001.txt");
  std::string firstLine;
  std::getline(text, firstLine);
  EXPECT_EQ(firstLine, "Hello" + std::string(75, ' '));
  EXPECT_TRUE(fileExists(prefix + "-001.png"));
  EXPECT_TRUE(fileExists(prefix + "-002.png"));
  EXPECT_FALSE(fileExists(prefix + "-002.txt")) << "no text dump of the graphics screen";
}

TEST(HeadlessBackend, QuitEndsWithTheProgramsExitCode) {
  startSession("F1");
  try {
    // quit throws instead of returning, which lets a test go on after the program has ended.
    backend().quit(3);
    FAIL() << "quit returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 3);
  }
}

// Asks for keys every second until the session ends; the virtual milliseconds that took.
uint64_t msUntilTheEnd() {
  const uint64_t start = headlessElapsedMs();
  try {
    for (;;) {
      if (keyPressed()) readKey();
      delayMs(1000);
    }
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.exitCode, 0);
  }
  return headlessElapsedMs() - start;
}

TEST(HeadlessBackend, QuietBackendIsAnInProcessSessionThatEndsAMinuteAfterTheScript) {
  resetPlatformForTest();
  EXPECT_EQ(headlessElapsedMs(), 0u);
  EXPECT_TRUE(headlessScriptUsedUp());
  pressKeys("Esc");
  EXPECT_FALSE(headlessScriptUsedUp());
  EXPECT_EQ(readKey(), biosKey("Esc").ch);
  EXPECT_TRUE(headlessScriptUsedUp());
  EXPECT_EQ(msUntilTheEnd(), inProcessEndWaitMs);
}

TEST(HeadlessBackend, StepsAppendedAfterTheEndWaitBeganRestartIt) {
  resetPlatformForTest();
  delayMs(40000);
  EXPECT_FALSE(keyPressed()) << "the wait begins when the program first asks";
  delayMs(40000);
  pressKeys("\"a\"");
  EXPECT_EQ(readKey(), 'a');
  EXPECT_EQ(msUntilTheEnd(), inProcessEndWaitMs) << "a minute from the last key, not the first ask";
}

TEST(HeadlessBackend, ChecksRunWhenTheProgramNextAsksAndMayExtendTheScript) {
  resetPlatformForTest();
  std::vector<std::string> seen;
  pressKeys("\"a\"");
  appendHeadlessCheck([&] {
    seen.push_back("check after a");
    pressKeys("\"c\"");  // a check may go on with the script
  });
  pressKeys("\"b\"");
  EXPECT_EQ(readKey(), 'a');
  EXPECT_TRUE(seen.empty()) << "the check waits for the next ask";
  EXPECT_EQ(readKey(), 'b');
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(readKey(), 'c');
  EXPECT_TRUE(headlessScriptUsedUp());
}

TEST(HeadlessBackend, WaitsHoldKeysBackAndDroppedStepsAreNeverHandedOver) {
  resetPlatformForTest();
  appendHeadlessWait(250);
  appendHeadlessKey(biosKey("F2"));
  pressKeys("Enter Esc");
  EXPECT_EQ(readKey(), 0);
  EXPECT_EQ(headlessElapsedMs(), 250u);
  EXPECT_EQ(readKey(), biosKey("F2").scan);
  EXPECT_EQ(readKey(), biosKey("Enter").ch);
  EXPECT_FALSE(headlessScriptUsedUp());
  dropHeadlessScript();
  EXPECT_TRUE(headlessScriptUsedUp());
  EXPECT_FALSE(keyPressed()) << "Esc was dropped";
}

TEST(HeadlessBackend, BadScriptTextAppendsNothing) {
  resetPlatformForTest();
  std::string error;
  EXPECT_FALSE(appendHeadlessScript("Enter Bogus", error));
  EXPECT_NE(error.find("Bogus"), std::string::npos) << error;
  EXPECT_TRUE(headlessScriptUsedUp()) << "not even the Enter before it";
}

TEST(HeadlessBackend, TonesStartedAreCountedPerSession) {
  resetPlatformForTest();
  sound(440);
  sound(440);  // no change, no new tone
  sound(880);
  noSound();
  sound(440);
  EXPECT_EQ(headlessToneCount(), 3);
  resetPlatformForTest();
  EXPECT_EQ(headlessToneCount(), 0);
}

int closes = 0;
void countClose() { ++closes; }

TEST(HeadlessBackend, CloseRunsTheCloseHandlerAndTheScriptGoesOnWhenItReturns) {
  startSession("\"a\" close close \"b\"");
  closes = 0;
  setCloseHandler(countClose);
  EXPECT_EQ(readKey(), 'a');
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(readKey(), 'b');
  EXPECT_EQ(closes, 2);
  setCloseHandler(nullptr);
  startSession("close \"c\"");
  EXPECT_THROW(readKey(), ProgramEnd) << "without a handler a close ends the program";
}

TEST(HeadlessBackend, ASessionPastItsStepLimitEndsAsHung) {
  // A wait that never ends because the program polls without letting time pass, and a delay
  // loop while a key waits: both are stopped by the count of polls and delays.
  for (const char* script : {"wait:1000 \"a\"", "\"a\" \"b\""}) {
    resetPlatformForTest();
    std::string error;
    HeadlessOptions options;
    options.scriptText = script;
    options.stepLimit = 50;
    Backend* headless = startHeadless(options, error);
    ASSERT_NE(headless, nullptr) << error;
    setBackend(headless);
    int steps = 0;
    try {
      for (; steps < 1000; ++steps) {
        if (!keyPressed()) continue;
        delayMs(10);
      }
      FAIL() << "not stopped: " << script;
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.exitCode, hungExitCode) << script;
    }
    EXPECT_LT(steps, 60) << script;
  }
}

TEST(HeadlessBackend, MissingOrBadScriptIsRefused) {
  std::string error;
  EXPECT_EQ(startHeadless(HeadlessOptions{tempPath("no_such_script.keys"), {}, {}}, error),
            nullptr);
  EXPECT_NE(error.find("no_such_script"), std::string::npos);
  EXPECT_EQ(startHeadless(HeadlessOptions{{}, "Bogus", {}}, error), nullptr);
  EXPECT_NE(error.find("Bogus"), std::string::npos);
}

}  // namespace
}  // namespace trox

/*
 * Runs small programs through runPlatform with made-up command lines and checks what comes back:
 * the exit code, the memory size, the script's keys and the sound log. A last test covers the
 * close handler, which a window backend calls when the user closes the window.
 */
#include "platform/platform_main.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/clock.h"
#include "platform/speaker.h"
#include "platform_test_support.h"

namespace trox {
namespace {

// Builds a C-style argv from strings. The pointers refer to the by-value args, which live until
// runPlatform returns; the program name is inserted first because inserting later could move the
// strings and leave the pointers dangling.
int runWith(std::vector<std::string> args, int (*program)()) {
  std::vector<char*> argv;
  args.insert(args.begin(), "trox");
  for (std::string& a : args) argv.push_back(a.data());
  return runPlatform(int(argv.size()), argv.data(), program);
}

// The program is a plain function pointer, so its lambda cannot capture and reports through these
// globals.
uint32_t seenFreeBlock = 0;
int typedCount = 0;

TEST(PlatformMain, HeadlessSessionEndsWithZeroWhenScriptIsUsedUp) {
  resetPlatformForTest();
  std::string keys = tempPath("main_keys.txt");
  std::ofstream(keys) << "\"xy\"\n";
  typedCount = 0;
  int code = runWith({"--headless", "--keys", keys, "--memory", "30000"}, [] {
    seenFreeBlock = largestFreeBlock();
    // The loop has no exit of its own: once x and y are read, the next readKey ends the session,
    // giving code 0 instead of 7.
    for (;;) {
      readKey();
      ++typedCount;
    }
    return 7;
  });
  EXPECT_EQ(code, 0);
  EXPECT_EQ(typedCount, 2);
  EXPECT_EQ(seenFreeBlock, 30000u);
}

TEST(PlatformMain, ProgramExitCodeAndEndProgramArePassedOn) {
  resetPlatformForTest();
  EXPECT_EQ(runWith({"--headless"}, [] { return 4; }), 4);
  EXPECT_EQ(runWith({"--headless"},
                    [] {
                      endProgram(5);
                      return 0;
                    }),
            5);
}

TEST(PlatformMain, SoundLogOptionRecordsTones) {
  resetPlatformForTest();
  std::string log = tempPath("main_sound.txt");
  EXPECT_EQ(runWith({"--headless", "--sound-log", log},
                    [] {
                      sound(440);
                      delayMs(100);
                      noSound();
                      return 0;
                    }),
            0);
  std::ifstream in(log);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The tone starts at time 0 and stops after the 100 ms delay; frequency 0 means silence.
  EXPECT_EQ(text, "0 440\n100 0\n");
  resetSpeaker();
}

TEST(PlatformMain, BadOptionsAreRefusedBeforeTheProgramRuns) {
  struct Case {
    std::vector<std::string> args;
  } cases[] = {
      {{"--bogus"}},
      {{"--keys", "x"}},  // belongs to --headless
      {{"--headless", "--memory", "lots"}},
      {{"--scale", "0"}},
      {{"--headless", "--keys"}},
  };
  for (const Case& c : cases) {
    resetPlatformForTest();
    // Code 2 shows the options were refused; 9 would mean the program had run.
    EXPECT_EQ(runWith(c.args, [] { return 9; }), 2) << c.args[0];
  }
}

TEST(PlatformMain, CloseHandlerRunsInsteadOfEnding) {
  resetPlatformForTest();
  static bool handled = false;
  setCloseHandler([] { handled = true; });
  runCloseHandler();
  EXPECT_TRUE(handled);
  // Clears the handler, so that closing ends the program again and later tests do not inherit it.
  setCloseHandler(nullptr);
  EXPECT_THROW(runCloseHandler(), ProgramEnd);
}

}  // namespace
}  // namespace trox

/*
 * Checks that the sound log gets a line of time and frequency only when the tone changes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/clock.h"
#include "platform_test_support.h"

namespace trox {
namespace {

TEST(Speaker, SoundLogRecordsChangesWithVirtualTimes) {
  resetPlatformForTest();
  std::string path = tempPath("speaker_log.txt");
  setSoundLog(path);
  sound(1200);
  delayMs(50);
  sound(1200);  // no change, no line
  noSound();
  delayMs(30);
  sound(800);
  noSound();
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // The delays add up to 50 and then 80 ms; the last tone starts and stops at the same moment.
  EXPECT_EQ(text.str(), "0 1200\n50 0\n80 800\n80 0\n");
  EXPECT_EQ(speaker.toneHz, 0u);
}

}  // namespace
}  // namespace trox

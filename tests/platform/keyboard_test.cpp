#include <gtest/gtest.h>

#include "platform/bios_keys.h"
#include "platform_test_support.h"

namespace trox {
namespace {

TEST(Keyboard, ExtendedKeyGivesZeroThenScanCode) {
  resetPlatformForTest();
  typeKey(0, biosKey("Up").scan);
  typeKey('H');
  EXPECT_TRUE(keyPressed());
  EXPECT_EQ(readKey(), 0);
  EXPECT_TRUE(keyPressed()) << "the scan code is still waiting";
  EXPECT_EQ(readKey(), biosKey("Up").scan);
  EXPECT_EQ(readKey(), 'H');
  EXPECT_FALSE(keyPressed());
}

TEST(Keyboard, FlushDropsWaitingKeysAndPendingScan) {
  resetPlatformForTest();
  typeKey(0, biosKey("F1").scan);
  typeKey('a');
  EXPECT_EQ(readKey(), 0);
  flushKeys();
  EXPECT_FALSE(keyPressed());
}

TEST(Keyboard, FullQueueDropsNewKeysInOrder) {
  KeyQueue queue;
  for (int i = 0; i < keyQueueCapacity; ++i) EXPECT_TRUE(pushKey(queue, BiosKey{uint8_t(i), 0}));
  EXPECT_FALSE(pushKey(queue, BiosKey{'z', 0}));
  BiosKey key;
  for (int i = 0; i < keyQueueCapacity; ++i) {
    ASSERT_TRUE(popKey(queue, key));
    EXPECT_EQ(key.ch, i);
  }
  EXPECT_FALSE(popKey(queue, key));
  // Filling and emptying the queue has used each slot once, so this push must reuse one.
  EXPECT_TRUE(pushKey(queue, BiosKey{'w', 0})) << "the ring wraps";
  ASSERT_TRUE(popKey(queue, key));
  EXPECT_EQ(key.ch, 'w');
}

TEST(Keyboard, ReadKeyWithNoKeyEverEndsUnderTheQuietBackend) {
  resetPlatformForTest();
  EXPECT_THROW(readKey(), ProgramEnd);
}

}  // namespace
}  // namespace trox

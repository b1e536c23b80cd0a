/*
 * Checks how raw key bytes turn into key codes and how much of the queue each reader takes. An
 * extended key is two bytes, 0 and then a scan code, and a reader that took only the first would
 * leave the second to pass for a character. The tests therefore queue another key right behind an
 * extended one. The timed wait runs on the script's clock and leaves the key unread.
 */
#include "ui/key_reader.h"

#include <gtest/gtest.h>

#include "platform/keyboard.h"
#include "ui/screen_state.h"
#include "ui_test_support.h"

namespace trox {
namespace {

TEST(KeyReader, TableMapsCharactersAndScanCodesToTheirPositions) {
  struct Case {
    const char* name;
    uint8_t ch, scan;
    KeyCode expected;
  };
  // The same number can mean two keys: 72 is H as a character but Up as a scan code, and 27 is Esc
  // only as a character. The scan code decides only where ch is 0.
  const Case cases[] = {
      {"H is a plain character", 'H', 0, keyOther},
      {"Up shares H's code as a scan code", 0, 72, keyUp},
      {"F1", 0, 59, keyF1},
      {"F10", 0, 68, keyF10},
      {"Home", 0, 71, keyHome},
      {"PgUp", 0, 73, keyPgUp},
      {"Left", 0, 75, keyLeft},
      {"Right", 0, 77, keyRight},
      {"End", 0, 79, keyEnd},
      {"Down", 0, 80, keyDown},
      {"PgDn", 0, 81, keyPgDn},
      {"Ins", 0, 82, keyIns},
      {"Del", 0, 83, keyDel},
      {"Alt-F1", 0, 104, keyAltF1},
      {"Alt-F10", 0, 113, KeyCode(29)},
      {"Esc", 27, 0, keyEsc},
      {"Enter", 13, 0, keyEnter},
      {"digit 8", '8', 0, keyDigit8},
      {"digit 2", '2', 0, keyDigit2},
      {"digit 4", '4', 0, keyDigit4},
      {"digit 6", '6', 0, keyDigit6},
      {"digit 5", '5', 0, keyOther},
      {"digit 0", '0', 0, keyOther},
      {"Backspace", 8, 0, keyBackspace},
      {"scan code 27 is not Esc", 0, 27, keyOther},
      {"scan code 56 is not the digit 8", 0, 56, keyOther},
      {"character 59 is not F1", 59, 0, keyOther},
      {"Cyrillic letter", 0xA0, 0, keyOther},
  };
  for (const Case& c : cases) EXPECT_EQ(keyCodeOf(c.ch, c.scan), c.expected) << c.name;
}

TEST(KeyReader, ReadKeyCodeKeepsTheRawCodeOfTheLastKey) {
  resetKeyboard();
  resetScreenState();
  typeKey(0, 72);
  typeKey('H');
  EXPECT_EQ(readKeyCode(), keyUp);
  // 'H' is also 72, so lastKeyChar is the same after both reads; only the returned key code tells
  // Up from H.
  EXPECT_EQ(screenState.lastKeyChar, 72);
  EXPECT_EQ(readKeyCode(), keyOther);
  EXPECT_EQ(screenState.lastKeyChar, 'H');
  EXPECT_FALSE(keyPressed());
}

TEST(KeyReader, ReadUpperKeyRaisesLettersAndDropsExtendedKeys) {
  resetKeyboard();
  typeKey('y');
  typeKey(0, 72);
  typeKey('N');
  typeKey(0xA0);
  EXPECT_EQ(readUpperKey(), 'Y');
  EXPECT_EQ(readUpperKey(), 0) << "an extended key reads as 0";
  // A scan code left in the queue would come out here as 'H', since 72 is its character code.
  EXPECT_EQ(readUpperKey(), 'N') << "its scan code was taken with it";
  EXPECT_EQ(readUpperKey(), 0xA0) << "a Cyrillic CP866 byte stays as it is";
  EXPECT_FALSE(keyPressed());
}

TEST(KeyReader, WaitAnyKeyDropsOneWholeKey) {
  resetKeyboard();
  typeKey(0, 72);
  typeKey('a');
  waitAnyKey();
  EXPECT_EQ(readKey(), 'a') << "the scan code went with the extended key";
  typeKey('b');
  typeKey('c');
  waitAnyKey();
  EXPECT_EQ(readKey(), 'c');
}

using KeyWait = ToolkitTest;

TEST_F(KeyWait, EndsWhenAKeyArrivesOrTheTimeIsUp) {
  keys.idle(120).key('x');
  EXPECT_TRUE(waitForKeyMs(500, 10));
  EXPECT_EQ(keys.now, 120u) << "ends at the first look after the key came";
  EXPECT_EQ(readKey(), 'x') << "the key stays unread";
  // The x has been read, so this wait finds no key and uses its full time: 120 + 50 = 170.
  EXPECT_FALSE(waitForKeyMs(50, 5));
  EXPECT_EQ(keys.now, 170u);
}

}  // namespace
}  // namespace trox

#include "ui/key_reader.h"

#include <gtest/gtest.h>

#include "platform/bios_keys.h"
#include "platform/keyboard.h"
#include "ui/screen_state.h"
#include "ui_test_support.h"

namespace trox {
namespace {

TEST(KeyReader, TableMapsCharactersAndScanCodesToTheirPositions) {
  struct Case {
    const char* name;
    BiosKey key;
    KeyCode expected;
  };
  const Case cases[] = {
      {"F1", biosKey("F1"), keyF1},
      {"F10", biosKey("F10"), keyF10},
      {"Home", biosKey("Home"), keyHome},
      {"Up", biosKey("Up"), keyUp},
      {"PgUp", biosKey("PgUp"), keyPgUp},
      {"Left", biosKey("Left"), keyLeft},
      {"Right", biosKey("Right"), keyRight},
      {"End", biosKey("End"), keyEnd},
      {"Down", biosKey("Down"), keyDown},
      {"PgDn", biosKey("PgDn"), keyPgDn},
      {"Ins", biosKey("Ins"), keyIns},
      {"Del", biosKey("Del"), keyDel},
      {"Alt-F1", biosKey("Alt-F1"), keyAltF1},
      {"Alt-F10", biosKey("Alt-F10"), KeyCode(29)},
      {"Esc", biosKey("Esc"), keyEsc},
      {"Enter", biosKey("Enter"), keyEnter},
      {"Backspace", biosKey("Backspace"), keyBackspace},
      {"Shift-F1 has no place", biosKey("Shift-F1"), keyOther},
      {"Tab has no place", biosKey("Tab"), keyOther},
      {"digit 8", {'8', 0}, keyDigit8},
      {"digit 2", {'2', 0}, keyDigit2},
      {"digit 4", {'4', 0}, keyDigit4},
      {"digit 6", {'6', 0}, keyDigit6},
      {"digit 5", {'5', 0}, keyOther},
      {"digit 0", {'0', 0}, keyOther},
      {"Esc without its scan code", {biosKey("Esc").ch, 0}, keyEsc},
      {"H is a plain character though it shares Up's code", {'H', 0}, keyOther},
      {"Esc's character as a scan code is not Esc", {0, biosKey("Esc").ch}, keyOther},
      {"the digit 8 as a scan code is not the digit 8", {0, '8'}, keyOther},
      {"F1's code as a character is not F1", {biosKey("F1").scan, 0}, keyOther},
      {"Cyrillic letter", {0xA0, 0}, keyOther},
  };
  for (const Case& c : cases) EXPECT_EQ(keyCodeOf(c.key.ch, c.key.scan), c.expected) << c.name;
}

TEST(KeyReader, ReadKeyCodeKeepsTheRawCodeOfTheLastKey) {
  resetKeyboard();
  resetScreenState();
  typeKey(0, biosKey("Up").scan);
  typeKey('H');
  EXPECT_EQ(readKeyCode(), keyUp);
  EXPECT_EQ(screenState.lastKeyChar, biosKey("Up").scan);
  EXPECT_EQ(readKeyCode(), keyOther);
  EXPECT_EQ(screenState.lastKeyChar, 'H');
  EXPECT_FALSE(keyPressed());
}

TEST(KeyReader, ReadUpperKeyRaisesLettersAndDropsExtendedKeys) {
  resetKeyboard();
  typeKey('y');
  typeKey(0, biosKey("Up").scan);
  typeKey('N');
  typeKey(0xA0);
  EXPECT_EQ(readUpperKey(), 'Y');
  EXPECT_EQ(readUpperKey(), 0) << "an extended key reads as 0";
  EXPECT_EQ(readUpperKey(), 'N') << "its scan code was taken with it";
  EXPECT_EQ(readUpperKey(), 0xA0) << "a Cyrillic CP866 byte stays as it is";
  EXPECT_FALSE(keyPressed());
}

TEST(KeyReader, WaitAnyKeyDropsOneWholeKey) {
  resetKeyboard();
  typeKey(0, biosKey("Up").scan);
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
  EXPECT_EQ(keys.nowMs(), 120u) << "ends at the first look after the key came";
  EXPECT_EQ(readKey(), 'x') << "the key stays unread";
  EXPECT_FALSE(waitForKeyMs(50, 5));
  EXPECT_EQ(keys.nowMs(), 170u);
}

}  // namespace
}  // namespace trox

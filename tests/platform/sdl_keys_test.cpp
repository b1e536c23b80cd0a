#include <gtest/gtest.h>

#include "platform/bios_keys.h"
#include "platform/sdl/sdl_backend.h"

namespace trox {
namespace {

TEST(SdlKeys, TableGivesTheBiosKeys) {
  constexpr KeyModifiers plain{}, alt{true, false, false, false}, ctrl{false, true, false, false},
      shift{false, false, true, false}, numLock{false, false, false, true};
  struct Case {
    const char* sdlName;
    KeyModifiers modifiers;
    const char* biosName;  // nullptr: the key gives nothing here
  } cases[] = {
      {"F1", plain, "F1"},
      {"F10", plain, "F10"},
      {"F1", alt, "Alt-F1"},
      {"F10", alt, "Alt-F10"},
      {"F4", ctrl, "Alt-F4"},  // Ctrl-F4 stands in for Alt-F4
      {"F10", ctrl, "Alt-F10"},
      {"F2", shift, "Shift-F2"},
      {"Home", plain, "Home"},
      {"Up", plain, "Up"},
      {"PageUp", plain, "PgUp"},
      {"Left", plain, "Left"},
      {"Right", plain, "Right"},
      {"End", plain, "End"},
      {"Down", plain, "Down"},
      {"PageDown", plain, "PgDn"},
      {"Insert", plain, "Ins"},
      {"Delete", plain, "Del"},
      {"Escape", plain, "Esc"},
      {"Return", plain, "Enter"},
      {"Keypad Enter", plain, "Enter"},
      {"Backspace", plain, "Backspace"},
      {"Tab", plain, "Tab"},
      {"Keypad 8", plain, "Up"},
      {"Keypad 2", plain, "Down"},
      {"Keypad 8", numLock, nullptr},  // NumLock: types "8" as text
      {"A", plain, nullptr},           // letters arrive as text
      {"Up", alt, "Up"},
      {"Up", shift, "Up"},
  };
  for (const Case& c : cases) {
    int32_t host = sdlKeyFromName(c.sdlName);
    ASSERT_NE(host, 0) << c.sdlName;
    BiosKey key;
    bool gives = translateSdlKey(host, c.modifiers, key);
    EXPECT_EQ(gives, c.biosName != nullptr) << c.sdlName;
    if (!gives || c.biosName == nullptr) continue;
    BiosKey expected;
    ASSERT_TRUE(findBiosKey(c.biosName, expected)) << c.biosName;
    EXPECT_EQ(key.ch, expected.ch) << c.sdlName << " as " << c.biosName;
    EXPECT_EQ(key.scan, expected.scan) << c.sdlName << " as " << c.biosName;
  }
}

TEST(SdlKeys, TypedCyrillicArrivesAsCp866) {
  BiosKey keys[8];
  int count = typedTextToKeys("Жж1😀é", keys, 8);
  // The emoji and é vanish without leaving gaps, so '1' is followed by nothing.
  ASSERT_EQ(count, 3) << "characters CP866 lacks are dropped";
  EXPECT_EQ(keys[0].ch, 0x86);
  EXPECT_EQ(keys[1].ch, 0xA6);
  EXPECT_EQ(keys[2].ch, '1');
  EXPECT_EQ(keys[0].scan, 0);
  EXPECT_EQ(typedTextToKeys("abc", keys, 2), 2) << "never more than the room given";
}

}  // namespace
}  // namespace trox

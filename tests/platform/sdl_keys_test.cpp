/*
 * Tests the two ways host input becomes BIOS keys. Named keys with their modifiers go through a
 * translation table, while letters and digits arrive separately as UTF-8 text and are turned into
 * CP866 characters.
 */
#include <gtest/gtest.h>

#include "platform/sdl/sdl_backend.h"

namespace trox {
namespace {

TEST(SdlKeys, TableGivesTheBiosKeys) {
  struct Case {
    const char* sdlName;
    // In order: Alt, Ctrl, Shift, NumLock. For F1 to F10, Alt and Ctrl both give the codes from
    // 104 up, so F4 gives 104 + 3 = 107, and Shift gives those from 84 up.
    KeyModifiers modifiers;
    bool gives;
    uint8_t ch, scan;
  } cases[] = {
      {"F1", {}, true, 0, 59},
      {"F10", {}, true, 0, 68},
      {"F1", {true, false, false, false}, true, 0, 104},
      {"F10", {true, false, false, false}, true, 0, 113},
      {"F4", {false, true, false, false}, true, 0, 107},  // Ctrl-F4 stands in for Alt-F4
      {"F10", {false, true, false, false}, true, 0, 113},
      {"F2", {false, false, true, false}, true, 0, 85},
      {"Home", {}, true, 0, 71},
      {"Up", {}, true, 0, 72},
      {"PageUp", {}, true, 0, 73},
      {"Left", {}, true, 0, 75},
      {"Right", {}, true, 0, 77},
      {"End", {}, true, 0, 79},
      {"Down", {}, true, 0, 80},
      {"PageDown", {}, true, 0, 81},
      {"Insert", {}, true, 0, 82},
      {"Delete", {}, true, 0, 83},
      {"Escape", {}, true, 27, 1},
      {"Return", {}, true, 13, 28},
      {"Keypad Enter", {}, true, 13, 28},
      {"Backspace", {}, true, 8, 14},
      {"Keypad 8", {}, true, 0, 72},
      {"Keypad 2", {}, true, 0, 80},
      {"Keypad 8", {false, false, false, true}, false, 0, 0},  // NumLock: types "8" as text
      {"A", {}, false, 0, 0},                                  // letters arrive as text
      {"Up", {true, false, false, false}, true, 0, 72},
  };
  for (const Case& c : cases) {
    int32_t host = sdlKeyFromName(c.sdlName);
    // Zero means SDL does not know the name, which would make the row meaningless.
    ASSERT_NE(host, 0) << c.sdlName;
    BiosKey key;
    bool gives = translateSdlKey(host, c.modifiers, key);
    EXPECT_EQ(gives, c.gives) << c.sdlName;
    // Without a translated key there is nothing in key worth comparing.
    if (!gives || !c.gives) continue;
    EXPECT_EQ(key.ch, c.ch) << c.sdlName;
    if (c.ch == 0) {
      EXPECT_EQ(key.scan, c.scan) << c.sdlName;
    }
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

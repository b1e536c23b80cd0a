// The key table and the reader that searches it.
#include "ui/key_reader.h"

#include <cctype>

#include "platform/bios_keys.h"
#include "platform/clock.h"
#include "platform/keyboard.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

// Position = KeyCode.
constexpr BiosKey typed(char ch) { return BiosKey{uint8_t(ch), 0}; }
// clang-format off
constexpr BiosKey keyTable[keyOther] = {
    biosKey("F1"), biosKey("F2"), biosKey("F3"), biosKey("F4"), biosKey("F5"),
    biosKey("F6"), biosKey("F7"), biosKey("F8"), biosKey("F9"), biosKey("F10"),
    biosKey("Home"), biosKey("Up"), biosKey("PgUp"), biosKey("Left"), biosKey("Right"),
    biosKey("End"), biosKey("Down"), biosKey("PgDn"), biosKey("Ins"), biosKey("Del"),
    biosKey("Alt-F1"), biosKey("Alt-F2"), biosKey("Alt-F3"), biosKey("Alt-F4"), biosKey("Alt-F5"),
    biosKey("Alt-F6"), biosKey("Alt-F7"), biosKey("Alt-F8"), biosKey("Alt-F9"), biosKey("Alt-F10"),
    biosKey("Esc"), biosKey("Enter"), typed('8'), typed('2'), typed('4'), typed('6'),
    biosKey("Backspace"),
};
// clang-format on

}  // namespace

// A key that types a character is found by it; an extended key (character 0) by its scan code.
KeyCode keyCodeOf(uint8_t ch, uint8_t scan) {
  for (int i = 0; i < keyOther; ++i)
    if (keyTable[i].ch == ch && (ch != 0 || keyTable[i].scan == scan)) return KeyCode(i);
  return keyOther;
}

KeyCode readKeyCode() {
  uint8_t ch = readKey();
  uint8_t scan = ch == 0 ? readKey() : 0;
  screenState.lastKeyChar = ch == 0 ? scan : ch;
  return keyCodeOf(ch, scan);
}

bool waitForKeyMs(int ms, int stepMs) {
  for (int t = 0; t < ms; t += stepMs) {
    if (keyPressed()) return true;
    delayMs(uint32_t(stepMs));
  }
  return keyPressed();
}

void waitAnyKey() {
  if (readKey() == 0) readKey();
}

uint8_t readUpperKey() {
  const uint8_t ch = readKey();
  if (ch == 0) {
    readKey();
    return 0;
  }
  return uint8_t(std::toupper(ch));
}

}  // namespace trox

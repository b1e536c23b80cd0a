// The key table and the reader that searches it.
#include "ui/key_reader.h"

#include <cctype>

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

// Position = KeyCode. Entries 0..29 are extended scan codes, 30..36 characters (BIOS codes).
// clang-format off
constexpr uint8_t keyTable[keyOther] = {
    59, 60, 61, 62, 63, 64, 65, 66, 67, 68,           // F1 .. F10
    71, 72, 73, 75, 77, 79, 80, 81, 82, 83,           // Home Up PgUp Left Right End Down PgDn Ins Del
    104, 105, 106, 107, 108, 109, 110, 111, 112, 113,  // Alt-F1 .. Alt-F10
    27, 13, '8', '2', '4', '6', 8,                    // Esc Enter 8 2 4 6 Backspace
};
// clang-format on
constexpr int firstCharEntry = keyEsc;

KeyCode searchTable(int first, int last, uint8_t code) {
  for (int i = first; i <= last; ++i)
    if (keyTable[i] == code) return static_cast<KeyCode>(i);
  return keyOther;
}

}  // namespace

KeyCode keyCodeOf(uint8_t ch, uint8_t scan) {
  if (ch == 0) return searchTable(0, firstCharEntry - 1, scan);
  return searchTable(firstCharEntry, keyOther - 1, ch);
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

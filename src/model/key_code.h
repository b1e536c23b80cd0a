// The abstract key codes of the key reader: positions in its key table.
#pragma once

#include <cstdint>

namespace trox {

enum KeyCode : uint8_t {
  keyF1 = 0,  // F1 .. F10 are 0 .. 9
  keyF2, keyF3, keyF4, keyF5, keyF6, keyF7, keyF8, keyF9, keyF10,
  keyHome = 10,
  keyUp = 11,
  keyPgUp = 12,
  keyLeft = 13,
  keyRight = 14,
  keyEnd = 15,
  keyDown = 16,
  keyPgDn = 17,
  keyIns = 18,
  keyDel = 19,
  keyAltF1 = 20,  // Alt-F1 .. Alt-F10 are 20 .. 29
  keyEsc = 30,
  keyEnter = 31,
  keyDigit8 = 32,
  keyDigit2 = 33,
  keyDigit4 = 34,
  keyDigit6 = 35,
  keyBackspace = 36,
  keyOther = 37,
};

}  // namespace trox

// Reading a key for the typing fields of the frequency screen: the KeyCode and, apart from it,
// the character typed, so that an extended key the key table does not know (KeyCode "other"
// with a scan code) types nothing.
#pragma once

#include "model/key_code.h"

namespace trox {

struct TypedKey {
  KeyCode code = keyOther;
  char ch = 0;  // the character; 0 for an extended key
};

// Waits for and reads one key as readKeyCode does (lastKeyChar set the same way).
TypedKey readTypedKey();
// The character a key types into a field: the digits of the keypad keys 8, 2, 4, 6 and the
// character of any other key; 0 for every key with a command and every extended key.
char typedChar(const TypedKey& key);

}  // namespace trox

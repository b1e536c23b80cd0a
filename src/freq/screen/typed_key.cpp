// Typed keys: the BIOS key read whole, then mapped through the key reader's table.
#include "freq/screen/typed_key.h"

#include <cstdint>

#include "platform/keyboard.h"
#include "ui/key_reader.h"
#include "ui/screen_state.h"

namespace trox {

TypedKey readTypedKey() {
  const uint8_t ch = readKey();
  const uint8_t scan = ch == 0 ? readKey() : 0;
  screenState.lastKeyChar = ch == 0 ? scan : ch;
  return TypedKey{keyCodeOf(ch, scan), char(ch)};
}

char typedChar(const TypedKey& key) {
  switch (key.code) {
    case keyDigit8:
    case keyDigit2:
    case keyDigit4:
    case keyDigit6:
    case keyOther:
      return key.ch;
    default:
      return 0;
  }
}

}  // namespace trox

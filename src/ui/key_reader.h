// The key reader: one BIOS key turned into the abstract KeyCode of the key table.
#pragma once

#include <cstdint>

#include "model/key_code.h"

namespace trox {

// The code a key maps to: ch is the character, or 0 for an extended key with its scan code.
KeyCode keyCodeOf(uint8_t ch, uint8_t scan);
// Waits for and reads one key; sets screenState.lastKeyChar to the character or scan code.
KeyCode readKeyCode();
// Waits up to ms, looking for a key before every step of stepMs and once at the end; true as
// soon as a key is waiting, which stays unread. The blinking marks wait so.
bool waitForKeyMs(int ms, int stepMs);
// Waits for one key and drops it, both bytes of an extended key.
void waitAnyKey();
// Waits for and reads one key for a letter answer: the character with a-z made upper case, or
// 0 for an extended key, whose scan code is read and dropped.
uint8_t readUpperKey();

}  // namespace trox

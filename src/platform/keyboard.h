// The BIOS-style key queue: each key a character, or 0 followed by an extended scan code
// (the keys and their codes: platform/bios_keys.h).
#pragma once

#include <cstdint>

namespace trox {

struct BiosKey {
  uint8_t ch = 0;    // the character, or 0 for an extended key
  uint8_t scan = 0;  // the scan code of an extended key
};

constexpr int keyQueueCapacity = 64;

// A ring of keys waiting to be read; a full queue drops new keys, as the BIOS buffer does.
struct KeyQueue {
  BiosKey keys[keyQueueCapacity];
  int first = 0;
  int count = 0;
};
bool pushKey(KeyQueue& queue, BiosKey key);
bool popKey(KeyQueue& queue, BiosKey& key);

struct KeyboardState {
  KeyQueue queue;
  bool scanPending = false;  // readKey gave the 0 of an extended key; its scan code comes next
  uint8_t pendingScan = 0;
};
extern KeyboardState keyboard;

void resetKeyboard();
// Pumps the backend's events; true when a key (or the second half of one) is waiting.
bool keyPressed();
// Waits for a key; returns its character, or 0 and then, at the next call, the scan code.
uint8_t readKey();
// Drops every waiting key.
void flushKeys();
// Queues a key as if typed (used by the backends and tests).
void typeKey(uint8_t ch, uint8_t scan = 0);

}  // namespace trox

// The BIOS-style key queue and the reading of keys through the backend.
#include "platform/keyboard.h"

#include "platform/backend.h"
#include "platform/screen.h"

namespace trox {

// Keeps the key queue and hands keys to the program byte by byte. When no key is waiting,
// keyPressed and readKey show the current screen and let the backend add keys to the queue.
KeyboardState keyboard;

namespace {

// How long readKey lets pass between two looks at the backend's events.
constexpr uint32_t readKeyPollMs = 10;

void pump() {
  Backend& b = backend();
  b.present(currentScreen());
  b.pumpEvents(keyboard.queue);
}

}  // namespace

bool pushKey(KeyQueue& queue, BiosKey key) {
  if (queue.count == keyQueueCapacity) return false;
  // The queue is a ring: with first at the last slot and one key held, the next goes to slot 0.
  queue.keys[(queue.first + queue.count) % keyQueueCapacity] = key;
  ++queue.count;
  return true;
}

bool popKey(KeyQueue& queue, BiosKey& key) {
  if (queue.count == 0) return false;
  key = queue.keys[queue.first];
  queue.first = (queue.first + 1) % keyQueueCapacity;
  --queue.count;
  return true;
}

void resetKeyboard() { keyboard = KeyboardState{}; }

bool keyPressed() {
  if (keyboard.scanPending || keyboard.queue.count > 0) return true;
  pump();
  return keyboard.queue.count > 0;
}

uint8_t readKey() {
  if (keyboard.scanPending) {
    keyboard.scanPending = false;
    return keyboard.pendingScan;
  }
  BiosKey key;
  while (!popKey(keyboard.queue, key)) {
    pump();
    // Sleeping also moves a virtual clock on, without which a scripted wait would never end here.
    if (keyboard.queue.count == 0) backend().sleepMs(readKeyPollMs);
  }
  if (key.ch == 0) {
    // F1 (0, 59) returns 0 now and 59 on the next call.
    keyboard.scanPending = true;
    keyboard.pendingScan = key.scan;
  }
  return key.ch;
}

void flushKeys() {
  keyboard.queue = KeyQueue{};
  // Otherwise the second half of an extended key would survive the flush.
  keyboard.scanPending = false;
}

void typeKey(uint8_t ch, uint8_t scan) { pushKey(keyboard.queue, BiosKey{ch, scan}); }

}  // namespace trox

// The engine's only way to reach the user. The program wires it to the screen
// toolkit; the batch tool and the tests keep the quiet defaults or wire their own.
#pragma once

#include <cstdint>

#include "model/key_code.h"

namespace trox {

struct EngineHost {
  void (*reportError)(int code);                 // error box, signal tones (0, -1)
  void (*showBlock)(int block);                  // blink block until a key; the key stays waiting
  bool (*keyWaiting)();                          // a key is in the queue
  KeyCode (*readKeyCode)();                      // wait for and read one key
  void (*infoBox)(int firstRecord, int count);   // help box of message records
  int32_t (*clockHundredths)();                  // time of day in hundredths since midnight
  uint32_t (*largestFreeBlock)();                // bytes of the largest free memory block
  void (*internalError)(int code, int number);   // report, show the number, end the program
};

// The host in force. Defaults: silent, no keys, clock at 0, 32-bit memory.
extern EngineHost engineHost;

// Puts back the quiet defaults.
void resetEngineHost();

}  // namespace trox

// The backend interface: the few things that really differ between the SDL window and the
// headless automation backend. Everything else of the platform is shared plain C++.
#pragma once

#include <cstdint>

namespace trox {

struct Screen;
struct KeyQueue;

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the screen (the backend may skip frames that come too fast).
  virtual void present(const Screen& screen) = 0;
  // Moves keys that have arrived into the queue. The headless backend ends the session here
  // when its script is used up and the program asks for a key.
  virtual void pumpEvents(KeyQueue& keys) = 0;
  // Local time in milliseconds since 1970-01-01 (virtual in the headless backend).
  virtual uint64_t nowMs() = 0;
  // Lets ms milliseconds pass, staying responsive.
  virtual void sleepMs(uint32_t ms) = 0;
  // Speaker tone in Hz, 0 = off.
  virtual void tone(uint32_t hz) = 0;
  // Ends the program with the exit code; never returns.
  [[noreturn]] virtual void quit(int exitCode) = 0;
};

// The signal that ends a session: thrown by quit() and caught only by runPlatform.
struct ProgramEnd {
  int exitCode = 0;
};

// The backend in use; until one is installed the quiet one: a headless session with an empty
// script (headless/headless_backend.h), which a test extends with keys and checks, and which
// ends the program once it has waited a virtual minute for a key that never comes.
Backend& backend();
void setBackend(Backend* backend);  // nullptr puts a fresh quiet one in place

// Puts graphics, console, keyboard, speaker and files back to their start, no file failures,
// no print command, and a fresh quiet backend in place: a clean platform for each test.
void resetPlatform();

}  // namespace trox

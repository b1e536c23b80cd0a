// The SDL2 backend: a real window, keyboard events turned into BIOS keys, a square-wave speaker.
// No SDL type appears in this header; SDL is linked privately by trox_platform_sdl alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace trox {

class Backend;
struct Screen;

struct SdlOptions {
  int scale = 1;                // window of 640 x 400 times scale
  bool allowOffscreen = false;  // accept SDL's offscreen/dummy drivers (benchmarks, tests)
};

// Opens the window and audio; nullptr with a message (naming --headless and Xvfb) when no
// display is available.
Backend* startSdl(const SdlOptions& options, std::string& error);
void stopSdl();
// Draws the screen into the window now (present() skips frames that come too fast).
void presentSdlFrame(const Screen& screen);

// Modifier state of a key press, as the key table needs it.
struct KeyModifiers {
  bool alt = false, ctrl = false, shift = false;
  bool numLock = false;  // keypad digits type digits (as text) instead of moving
};

// Test seam: host events queued as if the user had pressed a key, typed text or closed the
// window; the backend handles them at its next look at events.
void simulateSdlKey(int32_t sdlKey, KeyModifiers modifiers);
void simulateSdlText(const char* utf8);
void simulateSdlClose();

// The key table: an SDL key code (as a plain integer) with its modifiers turned into a BIOS
// key; false for keys that give nothing here (typed text arrives as text input). Ctrl-F1..F10
// give Alt-F1..F10 as well, since desktops keep some Alt-F keys for themselves.
bool translateSdlKey(int32_t sdlKey, KeyModifiers modifiers, BiosKey& key);
// The SDL key code of a key name as SDL spells it ("F1", "Up", "Escape", ...).
int32_t sdlKeyFromName(const char* name);
// Typed text (UTF-8 of one text-input event) turned into CP866 characters, each a BiosKey.
int typedTextToKeys(std::string_view utf8, BiosKey* keys, int capacity);

}  // namespace trox

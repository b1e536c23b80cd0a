// The SDL2 backend: a real window, keyboard events turned into BIOS keys, a square-wave speaker.
// No SDL type appears in this header; SDL is linked privately by trox_platform_sdl alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/keyboard.h"

namespace trox {

class Backend;

struct SdlOptions {
  int scale = 1;                 // window of 640 x 400 times scale
  bool allowOffscreen = false;   // accept SDL's offscreen/dummy drivers (benchmarks, tests)
};

// Opens the window and audio; nullptr with a message (naming --headless and Xvfb) when no
// display is available.
Backend* startSdl(const SdlOptions& options, std::string& error);
void stopSdl();

// The key table: an SDL key code (as a plain integer) with the modifier state turned into a
// BIOS key; false for keys that give nothing (typed text arrives separately).
bool translateSdlKey(int32_t sdlKey, bool alt, bool ctrl, BiosKey& key);
// The SDL key code of a key name as SDL spells it ("F1", "Up", "Escape", ...).
int32_t sdlKeyFromName(const char* name);
// Typed text (UTF-8 of one text-input event) turned into CP866 characters, each a BiosKey.
int typedTextToKeys(std::string_view utf8, BiosKey* keys, int capacity);

}  // namespace trox

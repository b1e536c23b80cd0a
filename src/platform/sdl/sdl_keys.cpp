// The key table of the SDL backend: host keys to BIOS keys, and typed text to CP866.
#include <SDL.h>

#include <string_view>

#include "platform/cp866.h"
#include "platform/sdl/sdl_backend.h"

namespace trox {

namespace {

// One row per host key. Values are the BIOS keyboard service's: extended keys give
// char 0 and the scan code; F1..F10 are 59..68, Shift-F 84..93, Alt-F 104..113; Enter,
// Esc, Backspace and Tab give their characters. Keypad rows marked `pad` type digits
// instead (as text input) while NumLock is on.
struct HostKeyRow {
  SDL_Keycode host;
  uint8_t ch;
  uint8_t scan;       // plain
  uint8_t shiftScan;  // with Shift (0: as plain)
  uint8_t altScan;    // with Alt, and with Ctrl for the function keys (0: as plain)
  bool pad;
};
// clang-format off
//   host              ch  scan shift  alt   pad
constexpr HostKeyRow hostKeys[] = {
    {SDLK_F1,           0,  59,  84,  104, false},
    {SDLK_F2,           0,  60,  85,  105, false},
    {SDLK_F3,           0,  61,  86,  106, false},
    {SDLK_F4,           0,  62,  87,  107, false},
    {SDLK_F5,           0,  63,  88,  108, false},
    {SDLK_F6,           0,  64,  89,  109, false},
    {SDLK_F7,           0,  65,  90,  110, false},
    {SDLK_F8,           0,  66,  91,  111, false},
    {SDLK_F9,           0,  67,  92,  112, false},
    {SDLK_F10,          0,  68,  93,  113, false},
    {SDLK_HOME,         0,  71,   0,    0, false},
    {SDLK_UP,           0,  72,   0,    0, false},
    {SDLK_PAGEUP,       0,  73,   0,    0, false},
    {SDLK_LEFT,         0,  75,   0,    0, false},
    {SDLK_RIGHT,        0,  77,   0,    0, false},
    {SDLK_END,          0,  79,   0,    0, false},
    {SDLK_DOWN,         0,  80,   0,    0, false},
    {SDLK_PAGEDOWN,     0,  81,   0,    0, false},
    {SDLK_INSERT,       0,  82,   0,    0, false},
    {SDLK_DELETE,       0,  83,   0,    0, false},
    {SDLK_KP_7,         0,  71,   0,    0, true},
    {SDLK_KP_8,         0,  72,   0,    0, true},
    {SDLK_KP_9,         0,  73,   0,    0, true},
    {SDLK_KP_4,         0,  75,   0,    0, true},
    {SDLK_KP_6,         0,  77,   0,    0, true},
    {SDLK_KP_1,         0,  79,   0,    0, true},
    {SDLK_KP_2,         0,  80,   0,    0, true},
    {SDLK_KP_3,         0,  81,   0,    0, true},
    {SDLK_KP_0,         0,  82,   0,    0, true},
    {SDLK_KP_PERIOD,    0,  83,   0,    0, true},
    {SDLK_ESCAPE,      27,   1,   0,    0, false},
    {SDLK_RETURN,      13,  28,   0,    0, false},
    {SDLK_KP_ENTER,    13,  28,   0,    0, false},
    {SDLK_BACKSPACE,    8,  14,   0,    0, false},
    {SDLK_TAB,          9,  15,   0,    0, false},
};
// clang-format on

bool isFunctionKey(const HostKeyRow& row) { return row.altScan != 0; }

}  // namespace

bool translateSdlKey(int32_t sdlKey, KeyModifiers modifiers, BiosKey& key) {
  for (const HostKeyRow& row : hostKeys) {
    if (row.host != sdlKey) continue;
    if (row.pad && modifiers.numLock) return false;
    uint8_t scan = row.scan;
    if (isFunctionKey(row) && (modifiers.alt || modifiers.ctrl))
      scan = row.altScan;
    else if (isFunctionKey(row) && modifiers.shift)
      scan = row.shiftScan;
    key = BiosKey{row.ch, scan};
    return true;
  }
  return false;
}

int32_t sdlKeyFromName(const char* name) { return SDL_GetKeyFromName(name); }

int typedTextToKeys(std::string_view utf8, BiosKey* keys, int capacity) {
  int count = 0;
  size_t i = 0;
  while (i < utf8.size() && count < capacity) {
    // A character CP866 lacks (an emoji, a Latin accent) is dropped, not typed as garbage.
    const int ch = nextUtf8ToCp866(utf8, i);
    if (ch >= 32) keys[count++] = BiosKey{static_cast<uint8_t>(ch), 0};
  }
  return count;
}

}  // namespace trox

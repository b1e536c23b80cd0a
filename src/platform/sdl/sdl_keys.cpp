// The key table of the SDL backend: host keys to BIOS keys, and typed text to CP866.
#include <SDL.h>

#include <string_view>

#include "platform/bios_keys.h"
#include "platform/cp866.h"
#include "platform/sdl/sdl_backend.h"

namespace trox {

namespace {

// One row per host key, naming its BIOS key (platform/bios_keys.h, which holds the codes). The
// function keys take their Shift and Alt codes from the BIOS table; Ctrl counts as Alt for them,
// since desktops keep some Alt-F keys for themselves. Keypad rows marked `pad` type digits
// instead (as text input) while NumLock is on.
struct HostKeyRow {
  SDL_Keycode host;
  BiosKeyRow bios;
  bool pad;
};
// clang-format off
//   host             BIOS key                 pad
constexpr HostKeyRow hostKeys[] = {
    {SDLK_F1,         biosKeyRow("F1"),        false},
    {SDLK_F2,         biosKeyRow("F2"),        false},
    {SDLK_F3,         biosKeyRow("F3"),        false},
    {SDLK_F4,         biosKeyRow("F4"),        false},
    {SDLK_F5,         biosKeyRow("F5"),        false},
    {SDLK_F6,         biosKeyRow("F6"),        false},
    {SDLK_F7,         biosKeyRow("F7"),        false},
    {SDLK_F8,         biosKeyRow("F8"),        false},
    {SDLK_F9,         biosKeyRow("F9"),        false},
    {SDLK_F10,        biosKeyRow("F10"),       false},
    {SDLK_HOME,       biosKeyRow("Home"),      false},
    {SDLK_UP,         biosKeyRow("Up"),        false},
    {SDLK_PAGEUP,     biosKeyRow("PgUp"),      false},
    {SDLK_LEFT,       biosKeyRow("Left"),      false},
    {SDLK_RIGHT,      biosKeyRow("Right"),     false},
    {SDLK_END,        biosKeyRow("End"),       false},
    {SDLK_DOWN,       biosKeyRow("Down"),      false},
    {SDLK_PAGEDOWN,   biosKeyRow("PgDn"),      false},
    {SDLK_INSERT,     biosKeyRow("Ins"),       false},
    {SDLK_DELETE,     biosKeyRow("Del"),       false},
    {SDLK_KP_7,       biosKeyRow("Home"),      true},
    {SDLK_KP_8,       biosKeyRow("Up"),        true},
    {SDLK_KP_9,       biosKeyRow("PgUp"),      true},
    {SDLK_KP_4,       biosKeyRow("Left"),      true},
    {SDLK_KP_6,       biosKeyRow("Right"),     true},
    {SDLK_KP_1,       biosKeyRow("End"),       true},
    {SDLK_KP_2,       biosKeyRow("Down"),      true},
    {SDLK_KP_3,       biosKeyRow("PgDn"),      true},
    {SDLK_KP_0,       biosKeyRow("Ins"),       true},
    {SDLK_KP_PERIOD,  biosKeyRow("Del"),       true},
    {SDLK_ESCAPE,     biosKeyRow("Esc"),       false},
    {SDLK_RETURN,     biosKeyRow("Enter"),     false},
    {SDLK_KP_ENTER,   biosKeyRow("Enter"),     false},
    {SDLK_BACKSPACE,  biosKeyRow("Backspace"), false},
    {SDLK_TAB,        biosKeyRow("Tab"),       false},
};
// clang-format on

KeyShift shiftOf(KeyModifiers modifiers) {
  if (modifiers.alt || modifiers.ctrl) return KeyShift::alt;
  if (modifiers.shift) return KeyShift::shift;
  return KeyShift::none;
}

}  // namespace

bool translateSdlKey(int32_t sdlKey, KeyModifiers modifiers, BiosKey& key) {
  for (const HostKeyRow& row : hostKeys) {
    if (row.host != sdlKey) continue;
    if (row.pad && modifiers.numLock) return false;
    key = biosKeyOf(row.bios, shiftOf(modifiers));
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

// The key table of the SDL backend: host keys to BIOS keys.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

namespace trox {

bool translateSdlKey(int32_t, bool, bool, BiosKey&) { return false; }
int32_t sdlKeyFromName(const char* name) { return SDL_GetKeyFromName(name); }
int typedTextToKeys(std::string_view, BiosKey*, int) { return 0; }

}  // namespace trox

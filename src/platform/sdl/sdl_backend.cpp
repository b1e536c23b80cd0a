// The SDL2 window backend.
#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include "platform/backend.h"

namespace trox {

Backend* startSdl(const SdlOptions&, std::string& error) {
  error = "SDL backend not built yet";
  return nullptr;
}

void stopSdl() {}

}  // namespace trox

// The headless backend: virtual clock, scripted keys handed over on request, shots.
#include "platform/headless/headless_backend.h"

#include "platform/backend.h"

namespace trox {

Backend* startHeadless(const HeadlessOptions&, std::string& error) {
  error = "headless backend not built yet";
  return nullptr;
}

void writeHeadlessShot() {}

}  // namespace trox

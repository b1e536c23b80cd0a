// Screenshots of the headless backend: PNG via libpng and the text screen as UTF-8.
#include "platform/headless/headless_backend.h"

#include "platform/screen.h"

namespace trox {

bool writeScreenPng(const Screen&, const std::string&) { return false; }
bool writeScreenText(const Screen&, const std::string&) { return false; }

}  // namespace trox

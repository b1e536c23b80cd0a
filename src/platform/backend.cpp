// The backend in use; the quiet one is a fresh in-process headless session.
#include "platform/backend.h"

#include <string>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless_backend.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace trox {

namespace {

Backend* current = nullptr;  // nullptr until the first use puts the quiet one in place

}  // namespace

Backend& backend() {
  if (current == nullptr) setBackend(nullptr);
  return *current;
}

void setBackend(Backend* next) {
  if (next == nullptr) {
    std::string error;  // an empty script cannot fail
    next = startHeadless(HeadlessOptions{{}, {}, {}, inProcessEndWaitMs}, error);
  }
  current = next;
}

void resetPlatform() {
  setBackend(nullptr);
  resetGraphics();
  resetConsole();
  resetKeyboard();
  resetSpeaker();
  resetFiles();
  files.printCommand.clear();
}

}  // namespace trox

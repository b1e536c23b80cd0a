// The entry through the platform: option parsing, backend choice, the clean end of a session.
#include "platform/platform_main.h"

#include "platform/backend.h"

namespace trox {

namespace {

void (*closeHandler)() = nullptr;

}  // namespace

int runPlatform(int, char**, int (*programMain)()) {
  try {
    return programMain();
  } catch (const ProgramEnd& end) {
    return end.exitCode;
  }
}

void endProgram(int exitCode) {
  backend().quit(exitCode);
  throw ProgramEnd{exitCode};  // a backend's quit never returns; this keeps the promise regardless
}

void setCloseHandler(void (*handler)()) { closeHandler = handler; }

void runCloseHandler() {
  if (closeHandler != nullptr)
    closeHandler();
  else
    endProgram(0);
}

}  // namespace trox

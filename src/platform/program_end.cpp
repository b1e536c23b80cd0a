// Ending the program through the backend, and the hook for a window being closed.
#include "platform/backend.h"
#include "platform/platform_main.h"

namespace trox {

namespace {

void (*closeHandler)() = nullptr;

}  // namespace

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

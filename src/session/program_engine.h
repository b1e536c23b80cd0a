// The engine the screens work on: the program's one instance, made at start-up with the
// program's host (app/), or by a test with the host it needs.
#pragma once

#include "engine/engine.h"
#include "session/program_engine.h"

namespace trox {

// The instance made by the last startProgramEngine; one with the quiet host if none was made.
Engine& programEngine();

// Makes the program's engine anew, everything as at program start, reporting to host.
void startProgramEngine(EngineHost& host);

}  // namespace trox

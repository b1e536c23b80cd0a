// The program's entry through the platform: options, backend choice, and the clean end.
//
// How the app wires in (link trox_platform_main; endProgram and setCloseHandler are in
// trox_platform, so the toolkit may call them without the backends):
//   int troxMain();                                  // the program, written as for the old PC
//   int main(int argc, char** argv) { return trox::runPlatform(argc, argv, troxMain); }
// The program ends by returning from troxMain or by calling trox::endProgram(code), never by
// exit(). Options: --headless --keys FILE [--shots PREFIX] [--sound-log FILE] [--memory BYTES]
// for the automation backend; otherwise the SDL window, --scale N for its size (1 = 640 x 400).
// An app that holds unsaved data installs setCloseHandler() so that closing the window writes
// a recovery file first.
#pragma once

namespace trox {

// Parses the platform options, starts the backend, runs programMain and returns the exit code
// (the headless session end and endProgram arrive here as the program's exit code).
int runPlatform(int argc, char** argv, int (*programMain)());

// Ends the program with the exit code; never returns.
[[noreturn]] void endProgram(int exitCode);

// Called when the user closes the window; the default ends the program with exit code 0.
// A handler that returns lets the program go on (it may call endProgram itself).
void setCloseHandler(void (*handler)());
void runCloseHandler();

}  // namespace trox

// The console dialogue of the division: prompts, reading and checking the
// numbers, the listing on the screen and the writing of the file.
#pragma once

#include <iosfwd>
#include <string>

namespace trox {

struct PolyDivConsole {
  std::istream* in = nullptr;   // one number per line
  std::ostream* out = nullptr;  // prompts and listing
  std::ostream* err = nullptr;  // messages about bad input and failures
  bool clearScreen = false;     // out is a terminal: clear it with control codes
  bool echoInput = false;       // in is no terminal: write each line read, as its echo would
};

// Exit codes of the program.
enum PolyDivExit : int {
  exitDone = 0,
  exitNotANumber = 1,    // a line that is not a number (an integer where one is asked)
  exitZeroLeadingB = 2,  // b[1] = 0: nothing to divide by
  exitUsage = 2,         // an argument other than --help or --version
  exitInputEnded = 3,    // input ended before every number was read
  exitFileFailed = 4,    // the file could not be created or written
};

// Runs the whole dialogue and writes the file at filePath; returns the exit code.
// A number of iterations above 80 is refused with a message and asked for again.
int runPolyDiv(const PolyDivConsole& console, const std::string& filePath);

}  // namespace trox

// The one-line command language of the frequency analysis: the memory slots
// M0 to M9, reading operands and executing a command line. Nothing is drawn
// here; the outcome tells the screen (or the batch tool) what to show.
//
// Errors: every error an outcome carries has already been reported through
// engineHost.reportError when executeCommandLine returns (37 by
// combineTransferFunctions, the others by the executor). The caller only
// marks the position and moves the command area; readOperand and
// convertNumberText report nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "freq/transfer_function.h"

namespace trox {

struct Engine;

constexpr int tfSlotCount = 10;

// The error of an operand with a coefficient that is not finite (a block parameter of NaN
// or infinity): refused like error 36, the target keeping its old contents.
constexpr int nonFiniteFunctionError = 22;

// Which slots were ever stored lives as long as the program runs and is never
// cleared; the contents stay with it, so a defined slot always holds its value.
struct TfSlots {
  std::array<bool, tfSlotCount> defined{};
  std::array<TransferFunction, tfSlotCount> contents{};
};

// All slots undefined, as at program start (for tests).
void resetTfSlots(Engine& engine);

// A command line holds at most this many characters.
constexpr int commandLineLimit = 19;

// The key handling's append: a full line reports error 29 and stays as it is
// (false); otherwise the character goes on, ASCII letters upper-cased.
bool appendCommandChar(Engine& engine, std::string& line, char c);

// The standard text-to-real conversion: [sign] digits [. digits] [E [sign]
// digits], at least one digit before the exponent. On failure returns false
// with failPosition the 1-based position of the offending character
// (length + 1 when the text ends too early or the value exceeds the 32-bit range).
bool convertNumberText(std::string_view text, float& value, int& failPosition);

// Operand references: 1 .. blockCount a block, -1 .. -10 slot M0 .. M9, 0 a number.
struct Operand {
  int reference = 0;
  float number = 0;       // the value when reference is 0
  int next = 0;           // 1-based position after the operand
  int errorCode = 0;      // 0, or 31, 32, 33
  int errorPosition = 0;  // 1-based position to mark
};

// Reads the operand at the 1-based position pos of a line without blanks,
// resolving names through engine.tfLabels as last built.
Operand readOperand(Engine& engine, std::string_view line, int pos);

enum CommandKind : uint8_t {
  commandNone = 0,   // nothing to show (empty line, or a result stored in a slot)
  commandPlot = 1,   // L=operand: plot `function`
  commandShow = 2,   // target=?: show `function` as numerator and denominator
  commandError = 3,  // errorCode, reported already
};

struct CommandOutcome {
  CommandKind kind = commandNone;
  TransferFunction function;  // plot or show
  int storedSlot = -1;        // slot 0 to 9 an assignment stored into, else -1
  int errorCode = 0;
  int errorPosition = 0;  // 1-based in `text`; meaningful when marked
  bool marked = false;    // 31 to 34: blink the character at errorPosition
  bool nextLine = true;   // false only for an undefined slot shown with ?
  std::string text;       // the line with its blanks removed
};

// Executes one command line. Rebuilds engine.tfLabels from the model first, so names
// always match the model as it is now.
CommandOutcome executeCommandLine(Engine& engine, std::string_view line);

}  // namespace trox

// Executing command lines: Mx=a op b, target=?, L=operand.
#include "freq/command_language.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/engine.h"
#include "freq/tf_labels.h"
#include "model/engine_host.h"

namespace trox {

void resetTfSlots(Engine& engine) { engine.tfSlots = TfSlots{}; }

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr std::string_view operatorChars = "+-*/";  // operator codes 1 to 4 in this order

// Where a number text ends: before the first "+" of the rest, or if none the
// first "-", then "*", then "/", each searched over the whole rest. So 1E-3
// is cut at its minus sign.
size_t numberTextLength(std::string_view rest) {
  // The outer loop runs over the operators, not the positions, so a later "+" beats an earlier
  // "*". In M1=2*3+4 the first number text is "2*3", which fails to convert and gives error 33 at
  // position 5.
  for (char op : operatorChars) {
    const size_t at = rest.find(op);
    if (at != std::string_view::npos) return at;
  }
  return rest.size();
}

Operand operandError(int code, int position) {
  Operand operand;
  operand.errorCode = code;
  operand.errorPosition = position;
  return operand;
}

// The transfer function an operand stands for; false for an undefined slot.
bool operandFunction(Engine& engine, const Operand& operand, TransferFunction& w) {
  if (operand.reference > 0) {
    w = blockTransferFunction(engine, operand.reference);
  } else if (operand.reference < 0) {
    const int slot = -operand.reference - 1;
    if (!engine.tfSlots.defined[slot]) return false;
    w = engine.tfSlots.contents[slot];
  } else {
    w = constantTransferFunction(operand.number);
  }
  return true;
}

bool isZeroPolynomial(const float* c, int count) {
  for (int k = 0; k < count; ++k) {
    if (c[k] != 0) return false;
  }
  return true;
}

// Fills the outcome of a failed line; every code but 37 is reported here,
// 37 having been reported by the combination itself.
void failLine(Engine& engine, CommandOutcome& out, int code, int position, bool marked,
              bool nextLine = true) {
  if (code != 37) engine.host.reportError(code);
  out.kind = commandError;
  out.errorCode = code;
  out.errorPosition = position;
  out.marked = marked;
  out.nextLine = nextLine;
}

void failOperand(Engine& engine, CommandOutcome& out, const Operand& operand) {
  failLine(engine, out, operand.errorCode, operand.errorPosition, true);
}

}  // namespace

bool appendCommandChar(Engine& engine, std::string& line, char c) {
  if (static_cast<int>(line.size()) >= commandLineLimit) {
    engine.host.reportError(29);
    return false;
  }
  line.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
  return true;
}

bool convertNumberText(std::string_view text, float& value, int& failPosition) {
  const size_t n = text.size();
  size_t i = 0;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  for (; i < n && isDigit(text[i]); ++i) ++digits;
  if (i < n && text[i] == '.') {
    for (++i; i < n && isDigit(text[i]); ++i) ++digits;
  }
  bool negativeExponent = false;
  if (digits > 0 && i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    size_t exponentDigits = 0;
    for (; i < n && isDigit(text[i]); ++i) ++exponentDigits;
    // Clearing the count sends a bare exponent to the failure exit below: "1E" stops at i = 2 and
    // reports position 3.
    if (exponentDigits == 0) digits = 0;
  }
  // Empty text leaves here too, which is what lets text[0] be read below.
  if (digits == 0 || i < n) {
    failPosition = static_cast<int>(i) + 1;
    return false;
  }
  // from_chars takes no leading "+".
  const size_t start = text[0] == '+' ? 1 : 0;
  // Double holds values such as 1E39 that a float cannot, so they can be compared with FLT_MAX
  // before the cast.
  double parsed = 0;
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + n, parsed);
  (void)end;
  if (error == std::errc::result_out_of_range && negativeExponent) {
    parsed = 0;  // below the smallest real: 0, as any conversion would round it
  } else if (error != std::errc() || std::fabs(parsed) > FLT_MAX) {
    failPosition = static_cast<int>(n) + 1;
    return false;
  }
  value = static_cast<float>(parsed);
  return true;
}

Operand readOperand(Engine& engine, std::string_view line, int pos) {
  const int n = static_cast<int>(line.size());
  if (pos < 1 || pos > n) return operandError(31, pos);
  const char c = line[pos - 1];
  const bool digitFollows = pos < n && isDigit(line[pos]);
  Operand operand;
  if (c == 'M') {
    if (!digitFollows) return operandError(31, pos + 1);
    operand.reference = -(line[pos] - '0' + 1);
    operand.next = pos + 2;
  } else if (c >= 'A' && c <= 'Z') {
    operand.reference = tfBlockByName(engine, c, digitFollows ? line[pos] : ' ');
    if (operand.reference == 0) return operandError(32, 1);
    operand.next = pos + (digitFollows ? 2 : 1);
  } else if (isDigit(c)) {
    const std::string_view text = line.substr(pos - 1, numberTextLength(line.substr(pos - 1)));
    int failPosition = 0;
    if (!convertNumberText(text, operand.number, failPosition)) {
      return operandError(33, pos + failPosition - 1);
    }
    operand.next = pos + static_cast<int>(text.size());
  } else {
    return operandError(31, pos);
  }
  return operand;
}

CommandOutcome executeCommandLine(Engine& engine, std::string_view line) {
  CommandOutcome out;
  for (char c : line) {
    if (c != ' ') out.text.push_back(c);
  }
  const std::string_view t = out.text;
  const int n = static_cast<int>(t.size());
  if (n == 0) return out;
  buildTfLabels(engine);

  if (t[0] == 'L') {
    if (n < 2 || t[1] != '=') {
      failLine(engine, out, 31, 2, true);
      return out;
    }
    const Operand operand = readOperand(engine, t, 3);
    if (operand.errorCode != 0) {
      failOperand(engine, out, operand);
    } else if (!operandFunction(engine, operand, out.function)) {
      failLine(engine, out, 36, 0, false);
    } else if (!isFiniteTransferFunction(out.function)) {
      failLine(engine, out, nonFiniteFunctionError, 0, false);
    } else {
      out.kind = commandPlot;
    }
    return out;
  }

  const Operand target = readOperand(engine, t, 1);
  if (target.errorCode != 0) {
    failOperand(engine, out, target);
    return out;
  }
  const int equals = target.next;
  if (target.reference == 0 || equals > n || t[equals - 1] != '=') {
    failLine(engine, out, 31, equals, true);
    return out;
  }
  const int afterEquals = equals + 1;
  if (afterEquals <= n && t[afterEquals - 1] == '?') {
    if (!operandFunction(engine, target, out.function)) {
      failLine(engine, out, 36, 0, false, false);  // the next line starts on the same row
    } else if (!isFiniteTransferFunction(out.function)) {
      failLine(engine, out, nonFiniteFunctionError, 0, false);
    } else {
      out.kind = commandShow;
    }
    return out;
  }
  if (target.reference > 0) {
    failLine(engine, out, 31, afterEquals, true);  // only a slot takes a result
    return out;
  }

  const Operand first = readOperand(engine, t, afterEquals);
  if (first.errorCode != 0) {
    failOperand(engine, out, first);
    return out;
  }
  const int opPos = first.next;
  if (opPos >= n) {  // no operator, or nothing after it
    failLine(engine, out, 31, n + 1, true);
    return out;
  }
  const size_t opIndex = operatorChars.find(t[opPos - 1]);
  if (opIndex == std::string_view::npos) {
    failLine(engine, out, 34, opPos, true);
    return out;
  }
  const Operand second = readOperand(engine, t, opPos + 1);  // what follows it is ignored
  if (second.errorCode != 0) {
    failOperand(engine, out, second);
    return out;
  }

  TransferFunction w1, w2;
  if (!operandFunction(engine, first, w1) || !operandFunction(engine, second, w2)) {
    failLine(engine, out, 36, 0, false);
    return out;
  }
  if (!isFiniteTransferFunction(w1) || !isFiniteTransferFunction(w2)) {
    failLine(engine, out, nonFiniteFunctionError, 0, false);
    return out;
  }
  // The combination keeps finite operands finite: its coefficients are clamped to the range.
  const int slot = -target.reference - 1;
  TransferFunction result;
  if (!combineTransferFunctions(engine, w1, static_cast<int>(opIndex) + 1, w2, result)) {
    failLine(engine, out, 37, 0, false);
    return out;
  }
  // A divisor that is 0 (or coefficients that underflow) leaves a denominator of
  // zeros, which is no transfer function: the second operand is marked.
  if (isZeroPolynomial(result.den.data(), result.denCount)) {
    failLine(engine, out, 33, opPos + 1, true);
    return out;
  }
  engine.tfSlots.contents[slot] = result;
  engine.tfSlots.defined[slot] = true;
  out.storedSlot = slot;
  return out;
}

}  // namespace trox

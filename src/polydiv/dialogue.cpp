// The dialogue follows the original console program step by step; where that
// program stopped with a run-time error or divided by zero, it reports the
// fault in plain words and ends with a non-zero exit code.
#include "polydiv/dialogue.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <istream>
#include <ostream>
#include <system_error>

#include "platform/files.h"
#include "polydiv/listing.h"
#include "polydiv/poly_division.h"

namespace trox {
namespace {

// Holds the conversation with the user: each prompt goes to out, one line is read per number, and
// the checked values land directly in the shared polyDivision table. The division steps then
// change that table in place and the listing functions print from it. Readers return an exit code,
// and runPolyDiv hands back the first one that is not exitDone, so the file is written last, after
// all input was accepted. The number of terms has to be read first, because it sets how many
// coefficients follow.
void clearScreen(const PolyDivConsole& console) {
  if (console.clearScreen) *console.out << "\x1b[H\x1b[2J";
}

void reportFault(const PolyDivConsole& console, const std::string& message) {
  console.out->flush();  // the message follows what the screen already shows
  *console.err << message << '\n';
  console.err->flush();
}

// The next line without surrounding blanks; false at the end of input.
bool readLine(const PolyDivConsole& console, std::string& line) {
  // A prompt may end without a line feed, so it is pushed out before the read waits.
  console.out->flush();
  if (!std::getline(*console.in, line)) {
    *console.out << '\n';  // the prompt still waits on its line
    reportFault(console, "Ошибка: ввод закончился раньше, чем были введены все числа.");
    return false;
  }
  // getline removes only the line feed; the carriage return of CR LF input must go before the
  // trimming, which skips blanks and tabs alone.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (console.echoInput) *console.out << line << '\n';
  const size_t first = line.find_first_not_of(" \t");
  const size_t last = line.find_last_not_of(" \t");
  line = first == std::string::npos ? std::string() : line.substr(first, last - first + 1);
  return true;
}

// The text without a leading "+", or empty when the sign is doubled.
std::string withoutPlus(const std::string& text) {
  // from_chars takes a minus but no plus, so one plus is dropped: "+5" becomes "5". "+-5" would
  // turn into a valid "-5", so it yields an empty text, which convertedWhole refuses.
  if (text.empty() || text[0] != '+') return text;
  if (text.size() > 1 && (text[1] == '+' || text[1] == '-')) return std::string();
  return text.substr(1);
}

// The conversion took the whole, non-empty text.
bool convertedWhole(const std::string& text, std::from_chars_result result) {
  // "12a" converts to 12 without an error; only the end pointer shows the leftover.
  return !text.empty() && result.ec == std::errc() && result.ptr == text.data() + text.size();
}

int readInteger(const PolyDivConsole& console, int16_t& value) {
  std::string line;
  if (!readLine(console, line)) return exitInputEnded;
  const std::string text = withoutPlus(line);
  int number = 0;
  const std::from_chars_result result =
      std::from_chars(text.data(), text.data() + text.size(), number);
  // Parsing into an int lets 40000 convert and then fail the range test; value keeps its old
  // content on failure.
  if (!convertedWhole(text, result) || number < INT16_MIN || number > INT16_MAX) {
    reportFault(console, "Ошибка: «" + line + "» не является целым числом от -32768 до 32767.");
    return exitNotANumber;
  }
  value = static_cast<int16_t>(number);
  return exitDone;
}

int readReal(const PolyDivConsole& console, double& value) {
  std::string line;
  if (!readLine(console, line)) return exitInputEnded;
  const std::string text = withoutPlus(line);
  double number = 0;
  const std::from_chars_result result =
      std::from_chars(text.data(), text.data() + text.size(), number);
  // from_chars also accepts "inf" and "nan", hence the finiteness test.
  if (!convertedWhole(text, result) || !std::isfinite(number)) {
    reportFault(console, "Ошибка: «" + line + "» не является числом.");
    return exitNotANumber;
  }
  value = number;
  return exitDone;
}

int readCoefficients(const PolyDivConsole& console, double* values) {
  for (int i = 1; i <= polyDivision.n; ++i) {
    *console.out << "   " << i << "   ";
    if (int status = readReal(console, values[i]); status != exitDone) return status;
  }
  return exitDone;
}

int writePolinomFile(const PolyDivConsole& console, const std::string& filePath) {
  if (!writeWholeFile(filePath, polinomFileText())) {
    reportFault(console, "Ошибка: не удалось записать файл " + filePath + ".");
    return exitFileFailed;
  }
  return exitDone;
}

}  // namespace

int runPolyDiv(const PolyDivConsole& console, const std::string& filePath) {
  resetPolyDivision();
  PolyDivision& d = polyDivision;
  std::ostream& out = *console.out;

  do {
    clearScreen(console);
    out << "Введите максимальное количество членов полинома ";
    if (int status = readInteger(console, d.n); status != exitDone) return status;
  } while (d.n >= maxTerms + 1);

  out << "Введите высшую степень полинома A ";
  if (int status = readInteger(console, d.degA); status != exitDone) return status;
  out << "Введите коэффициенты полинома A \n";
  if (int status = readCoefficients(console, d.c[1]); status != exitDone) return status;

  out << "Введите высшую степень полинома B ";
  if (int status = readInteger(console, d.degB); status != exitDone) return status;
  out << "Введите коэффициенты полинома B \n";
  if (int status = readCoefficients(console, d.b); status != exitDone) return status;

  // With no terms b[1] is never read nor divided by.
  if (d.n >= 1 && d.b[1] == 0) {
    reportFault(console, "Ошибка: старший коэффициент полинома B равен нулю, деление невозможно.");
    return exitZeroLeadingB;
  }
  normaliseByLeadingB();
  out << operandLine(" A  ", d.c[1], d.n) << '\n';
  out << operandLine(" B  ", d.b, d.n) << '\n';

  for (;;) {
    out << "Введите количество итераций ";
    if (int status = readInteger(console, d.k); status != exitDone) return status;
    if (d.k <= maxIterations) break;
    reportFault(console, "Количество итераций не может быть больше 80, введите его снова.");
  }

  developSeries();
  out << rowLine(1) << '\n';
  for (int row = 2; row <= d.k; ++row) out << rowLine(row) << '\n';
  out.flush();

  return writePolinomFile(console, filePath);
}

}  // namespace trox

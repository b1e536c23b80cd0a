/*
 * Runs the whole polynomial division dialogue on prepared input and checks the transcript, the
 * error text, the exit code and the result file. The numbers come in a fixed order: term count,
 * degree and coefficients of A, the same for B, then the iteration count. Console text is UTF-8,
 * while the file's heading is CP866. Faulty input must end the run before a file appears.
 */
#include "polydiv/dialogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "test_support.h"

namespace trox {
namespace {

struct Session {
  int exitCode = -1;
  std::string out, err;
  bool fileWritten = false;
  std::string file;
};

// Runs the dialogue on the given input lines, writing the file into a scratch directory.
Session converse(const std::string& input, bool clearScreen = false, bool echoInput = true) {
  // Declared in the function, so the directory belongs to this one run; whatever a test needs from
  // the file is copied into the session.
  ScratchDir dir;
  std::istringstream in(input);
  std::ostringstream out, err;
  // The console only points to the streams, which therefore have to outlive the call to
  // runPolyDiv.
  PolyDivConsole console;
  console.in = &in;
  console.out = &out;
  console.err = &err;
  console.clearScreen = clearScreen;
  console.echoInput = echoInput;
  Session session;
  session.exitCode = runPolyDiv(console, dir.file("polinom.dat").string());
  session.out = out.str();
  session.err = err.str();
  session.fileWritten = std::filesystem::exists(dir.file("polinom.dat"));
  session.file = fileBytes(dir.file("polinom.dat"));
  return session;
}

size_t occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  // The search resumes one character after each hit, so overlapping matches would count too.
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Three terms; A has degree 2 and coefficients 1 3 2; B has degree 1 and coefficients 1 1 0; three
// iterations. That is x² + 3x + 2 divided by x + 1, which is x + 2 exactly.
const char workedExample[] = "3\n2\n1\n3\n2\n1\n1\n1\n0\n3\n";

TEST(Dialogue, WorkedExampleTranscriptWithEcho) {
  // Powers start at 2 - 1 = 1. Subtracting 1 times B from 1 3 2 and shifting left leaves 2 2 0,
  // whose first number is the next quotient coefficient; subtracting 2 times B then leaves zeros.
  const Session s = converse(workedExample);
  EXPECT_EQ(s.exitCode, exitDone);
  EXPECT_EQ(s.err, "");
  EXPECT_EQ(s.out,
            "Введите максимальное количество членов полинома 3\n"
            "Введите высшую степень полинома A 2\n"
            "Введите коэффициенты полинома A \n"
            "   1   1\n   2   3\n   3   2\n"
            "Введите высшую степень полинома B 1\n"
            "Введите коэффициенты полинома B \n"
            "   1   1\n   2   1\n   3   0\n"
            " A    1.000000      3.000000      2.000000    \n"
            " B    1.000000      1.000000      0.000000    \n"
            "Введите количество итераций 3\n"
            "   1     1.000000      3.000000      2.000000    \n"
            "   0     2.000000      2.000000      0.000000    \n"
            "  -1     0.000000      0.000000      0.000000    \n");
  // The last 23 bytes are exactly the final series line with its line break.
  EXPECT_EQ(s.file.substr(s.file.size() - 23), "    -1        0.000000\n");
}

TEST(Dialogue, TermCountOfSixOrMoreIsAskedAgain) {
  // 6 and 32767 are refused and 1 is accepted, so the question appears three times. The refusal
  // shows only as a repeated question, without an error message.
  const Session s = converse("6\n32767\n1\n0\n5\n0\n1\n1\n", true, false);
  EXPECT_EQ(s.exitCode, exitDone);
  EXPECT_EQ(occurrences(s.out, "Введите максимальное количество членов полинома "), 3u);
  EXPECT_EQ(occurrences(s.out, "\x1b[H\x1b[2J"), 3u);  // the screen is cleared before each
  EXPECT_EQ(s.err, "");
}

TEST(Dialogue, LeadingCoefficientTwoHalvesBothOperands) {
  // Both polynomials are divided by B's leading coefficient, which leaves the quotient unchanged:
  // 2 6 and 2 4 become 1 3 and 1 2. The one iteration gives coefficient 1 at power 1 - 0.
  const Session s = converse("2\n1\n2\n6\n0\n2\n4\n1\n");
  EXPECT_EQ(s.exitCode, exitDone);
  EXPECT_NE(s.out.find(" A    1.000000      3.000000    \n B    1.000000      2.000000    \n"),
            std::string::npos)
      << s.out;
  EXPECT_EQ(s.file, " A  \n  1.000000      3.000000     \n B  \n  1.000000      2.000000     \n" +
                        seriesHeadingCp866() + "\n     1        1.000000\n");
}

TEST(Dialogue, NoIterationsStillListRowOneButWriteNoSeries) {
  // With zero iterations the screen still shows the starting row, while the file stops right after
  // the series heading.
  const Session s = converse("1\n0\n5\n0\n1\n0\n");
  EXPECT_EQ(s.exitCode, exitDone);
  EXPECT_NE(s.out.find("итераций 0\n   0     5.000000    \n"), std::string::npos) << s.out;
  EXPECT_EQ(s.file.substr(s.file.size() - seriesHeadingCp866().size() - 1),
            seriesHeadingCp866() + "\n");
}

TEST(Dialogue, NoTermsNeedNoLeadingCoefficient) {
  // With zero terms no coefficients are asked for, so the check for a zero leading coefficient of
  // B must not fire. The two iterations list zeros at powers 0 and -1.
  const Session s = converse("0\n1\n1\n2\n");
  EXPECT_EQ(s.exitCode, exitDone);
  EXPECT_EQ(s.file, " A  \n \n B  \n \n" + seriesHeadingCp866() +
                        "\n     0        0.000000\n    -1        0.000000\n");
}

TEST(Dialogue, MoreThanEightyIterationsAreRefusedAndAskedAgain) {
  const Session s = converse("1\n0\n1\n0\n1\n81\n80\n");
  EXPECT_EQ(s.exitCode, exitDone);
  EXPECT_EQ(s.err, "Количество итераций не может быть больше 80, введите его снова.\n");
  EXPECT_EQ(occurrences(s.out, "Введите количество итераций "), 2u);
  // Five lines come before the series: two titles, two coefficient rows and the heading. Then
  // comes one line per iteration, from power 0 down to -79.
  EXPECT_EQ(occurrences(s.file, "\n"), 5u + 80u);
  EXPECT_NE(s.file.find("   -79        0.000000\n"), std::string::npos);
}

TEST(Dialogue, NumbersAreReadInTheirUsualForms) {
  struct Case {
    const char* typed;
    // Fields are ten characters wide with six decimals. Surrounding blanks and a carriage return
    // are ignored, and minus zero prints without its sign.
    const char* field;
  } cases[] = {
      {"-0.5", " -0.500000"}, {"+2", "  2.000000"},  {"  3 ", "  3.000000"},
      {"1e1", " 10.000000"},  {"2.5\r", "  2.500000"}, {"-0", "  0.000000"},
  };
  for (const Case& c : cases) {
    // B is the constant 1, so scaling leaves the typed number as it is.
    const Session s = converse(std::string("1\n0\n") + c.typed + "\n0\n1\n1\n");
    EXPECT_EQ(s.exitCode, exitDone) << c.typed;
    EXPECT_NE(s.out.find(std::string(" A  ") + c.field + "    \n"), std::string::npos)
        << c.typed << "\n" << s.out;
  }
}

TEST(Dialogue, FaultsEndWithMessageCodeAndNoFile) {
  struct Case {
    const char* input;
    int exitCode;
    // May be just part of the message, since the check below searches for it. In the last case the
    // refusal of 81 is printed before the input runs out.
    const char* message;
  } cases[] = {
      {"abc\n", exitNotANumber, "Ошибка: «abc» не является целым числом от -32768 до 32767.\n"},
      {"3.5\n", exitNotANumber, "«3.5» не является целым числом"},
      {"40000\n", exitNotANumber, "«40000» не является целым числом"},
      {"\n", exitNotANumber, "«» не является целым числом"},
      {"1\n0\n1,5\n", exitNotANumber, "Ошибка: «1,5» не является числом.\n"},
      {"1\n0\ninf\n", exitNotANumber, "«inf» не является числом"},
      {"1\n0\nnan\n", exitNotANumber, "«nan» не является числом"},
      {"1\n0\n+-1\n", exitNotANumber, "«+-1» не является числом"},
      {"1\n0\n1e999\n", exitNotANumber, "«1e999» не является числом"},
      {"2\n1\n1\n1\n0\n0\n5\n", exitZeroLeadingB,
       "Ошибка: старший коэффициент полинома B равен нулю, деление невозможно.\n"},
      {"", exitInputEnded, "Ошибка: ввод закончился раньше, чем были введены все числа.\n"},
      {"3\n2\n1\n3", exitInputEnded, "ввод закончился"},
      {"1\n0\n1\n0\n1\n", exitInputEnded, "ввод закончился"},
      {"1\n0\n1\n0\n1\n81\n", exitInputEnded, "больше 80"},
  };
  for (const Case& c : cases) {
    const Session s = converse(c.input);
    EXPECT_EQ(s.exitCode, c.exitCode) << "input: " << c.input;
    EXPECT_NE(s.err.find(c.message), std::string::npos) << "input: " << c.input << "\n" << s.err;
    // No fault may leave a file behind, even when it comes at the last question.
    EXPECT_FALSE(s.fileWritten) << "input: " << c.input;
  }
}

TEST(Dialogue, FileThatCannotBeCreatedIsReported) {
  ScratchDir dir;
  std::istringstream in(workedExample);
  std::ostringstream out, err;
  PolyDivConsole console;
  console.in = &in;
  console.out = &out;
  console.err = &err;
  // The directory named missing is not created, so opening the file fails although the whole
  // dialogue succeeds.
  const std::string path = dir.file("missing/polinom.dat").string();
  EXPECT_EQ(runPolyDiv(console, path), exitFileFailed);
  EXPECT_EQ(err.str(), "Ошибка: не удалось записать файл " + path + ".\n");
}

}  // namespace
}  // namespace trox

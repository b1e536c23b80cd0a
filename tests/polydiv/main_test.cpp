// Runs the real polydiv program in a scratch directory, its standard input from a file.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "test_support.h"
#include "version.h"

namespace trox {
namespace {

struct ProgramRun {
  int exitCode = -1;  // -1 when it did not end normally
  std::string out, err;
};

ProgramRun runProgram(const ScratchDir& dir, const std::string& input,
                      const char* option = nullptr) {
  {
    std::ofstream(dir.file("input.txt"), std::ios::binary) << input;
  }
  const std::string directory = dir.path.string();
  const std::string inputPath = dir.file("input.txt").string();
  const std::string outPath = dir.file("out.txt").string();
  const std::string errPath = dir.file("err.txt").string();
  const pid_t child = fork();
  if (child == 0) {
    const int in = open(inputPath.c_str(), O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || chdir(directory.c_str()) != 0) _exit(126);
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    execl(POLYDIV_EXECUTABLE, "polydiv", option, static_cast<char*>(nullptr));
    _exit(127);
  }
  ProgramRun run;
  int status = 0;
  if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
    run.exitCode = WEXITSTATUS(status);
  }
  run.out = fileBytes(dir.file("out.txt"));
  run.err = fileBytes(dir.file("err.txt"));
  return run;
}

TEST(Program, WorkedExampleWritesTheFileByteForByte) {
  ScratchDir dir;
  // The answers in order: n = 3, degree 2 and A's 1, 3, 2, degree 1 and B's 1, 1, 0, then 3
  // iterations.
  const ProgramRun run = runProgram(dir, "3\n2\n1\n3\n2\n1\n1\n1\n0\n3\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(fileBytes(dir.file("polinom.dat")),
            " A  \n"
            "  1.000000      3.000000      2.000000     \n"
            " B  \n"
            "  1.000000      1.000000      0.000000     \n"
            " \xE1\xE2\xA5\xAF\xA5\xAD\xEC   \xAA\xAE\xED\xE4\xE4\xA8\xE6\xA8\xA5\xAD\xE2\xEB \x91\n"
            "     1        1.000000\n"
            "     0        2.000000\n"
            "    -1        0.000000\n");
  // Input from a file is echoed as a terminal would; no control codes reach a file.
  EXPECT_TRUE(run.out.ends_with("итераций 3\n"
                                "   1     1.000000      3.000000      2.000000    \n"
                                "   0     2.000000      2.000000      0.000000    \n"
                                "  -1     0.000000      0.000000      0.000000    \n"))
      << run.out;
  EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
}

TEST(Program, ReplacesAnExistingFile) {
  ScratchDir dir;
  // Far longer than the new listing, so old bytes left behind it would show. 4 / 2 then gives the
  // single term 2.
  std::ofstream(dir.file("polinom.dat")) << std::string(1000, 'x');
  const ProgramRun run = runProgram(dir, "1\n0\n4\n0\n2\n1\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(fileBytes(dir.file("polinom.dat")),
            " A  \n  2.000000     \n B  \n  1.000000     \n" + seriesHeadingCp866() +
                "\n     0        2.000000\n");
}

// Exit code 1 means text that is no number, 2 a zero leading coefficient of B, 3 input that ends
// too early. 100 iterations are refused with a message, but the run ends with 3 because no further
// answer follows.
TEST(Program, FaultsExitNonZeroWithTheirMessage) {
  struct Case {
    const char* what;
    const char* input;
    int exitCode;
    const char* message;
  } cases[] = {
      {"not a number", "3\nx2\n", 1, "«x2» не является целым числом"},
      {"not a real", "1\n0\n1..5\n", 1, "«1..5» не является числом"},
      {"zero leading B", "1\n0\n1\n0\n0\n", 2, "старший коэффициент полинома B равен нулю"},
      {"end of input", "2\n1\n1\n", 3, "ввод закончился раньше"},
      {"too many iterations, then end", "1\n0\n1\n0\n1\n100\n", 3, "больше 80"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    const ProgramRun run = runProgram(dir, c.input);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << "\n" << run.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("polinom.dat"))) << c.what;
  }
}

TEST(Program, FileThatCannotBeCreatedExitsNonZero) {
  ScratchDir dir;
  // A directory of this name makes creating the file fail even for a user whom permission bits do
  // not stop. The input itself is valid.
  std::filesystem::create_directory(dir.file("polinom.dat"));
  const ProgramRun run = runProgram(dir, "1\n0\n1\n0\n1\n1\n");
  EXPECT_EQ(run.exitCode, 4);
  EXPECT_EQ(run.err, "Ошибка: не удалось записать файл polinom.dat.\n");
}

TEST(Program, OptionsAnswerWithoutTheDialogue) {
  struct Case {
    const char* option;
    int exitCode;
    std::string outStart, errStart;  // what standard output and error begin with
  };
  const Case cases[] = {
      {"--version", 0, std::string("polydiv ") + troxVersion + "\n", ""},
      {"--help", 0, "usage: polydiv", ""},
      {"--bogus", 2, "", "polydiv: unknown option --bogus\nusage: polydiv"},
      {"3", 2, "", "polydiv: unknown option 3\nusage: polydiv"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    const ProgramRun run = runProgram(dir, "1\n0\n1\n0\n1\n1\n", c.option);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.option;
    EXPECT_EQ(run.out.rfind(c.outStart, 0), 0u) << c.option << ": " << run.out;
    EXPECT_EQ(run.err.rfind(c.errStart, 0), 0u) << c.option << ": " << run.err;
    if (c.exitCode != 0) {
      EXPECT_EQ(run.out, "") << c.option;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("polinom.dat"))) << c.option;
  }
}

}  // namespace
}  // namespace trox

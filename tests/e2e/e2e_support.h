// The end-to-end harness: runs the real trox (or the dialogue test program) through the headless
// backend with a key script, and reads back its exit code, standard output and screen dumps.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace trox {

// A screen dump: the PNG's pixels (0xRRGGBB) and, for the text screen, its 25 lines of text.
struct Shot {
  std::string pngPath;
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  std::vector<std::u32string> lines;  // empty for the graphics screen

  uint32_t pixel(int x, int y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
  bool lit(int x, int y) const { return pixel(x, y) != 0; }
  // Lit pixels of a rectangle of the graphics screen (both ends included).
  int litCount(int x1, int y1, int x2, int y2) const;
  // The text of a row (1-based) from a column (1-based), count characters, as UTF-8.
  std::string text(int row, int col, int count) const;
  // The colour of the text cell's background (its top-left pixel).
  uint32_t cellBackground(int col, int row) const { return pixel((col - 1) * 8, (row - 1) * 16); }
};

struct Session {
  int exitCode = -1;
  std::string output;       // standard output
  std::string errors;       // standard error
  std::vector<Shot> shots;  // in the order written; the last one is the final screen
  std::string folder;       // where the dumps are

  const Shot& last() const { return shots.back(); }
};

// The programs under test, beside their data files.
std::string troxProgram();
std::string dialogueProgram();
// A script of tests/e2e/scripts.
std::string scriptFile(const std::string& name);
std::string readFile(const std::string& path);

// Runs program with the script text in a fresh folder named after the test (its working
// folder, so that data files are found only beside the program); extra options follow.
Session runSession(const std::string& program, const std::string& script, const std::string& name,
                   const std::vector<std::string>& extra = {});
// The same with the test's own name as the folder.
Session runScript(const std::string& program, const std::string& script,
                  const std::vector<std::string>& extra = {});

// While it lives, files this process and the sessions it starts write are capped at the given
// bytes (ulimit -f); a program that does not ignore the signal of the limit dies of it.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  uint64_t previousSoftLimit = 0;
};

// UTF-8 to code points and back, for comparing screen text.
std::u32string toCodePoints(const std::string& utf8);
std::string toUtf8(const std::u32string& text);

}  // namespace trox

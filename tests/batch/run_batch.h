// Runs the real trox-batch as a subprocess and collects what it printed,
// plus small fixture helpers for the command tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace trox {

struct BatchResult {
  int exitCode = -1;  // 128 + signal when the program was killed by one
  std::string out;
  std::string err;
};

// trox-batch with these arguments, in the working directory dir.
BatchResult runBatch(const std::vector<std::string>& arguments, const std::filesystem::path& dir);

// trox-batch refuses these arguments as a usage error: exit code 2, nothing on standard
// output, a message beginning "error" on standard error (gtest expectations).
void expectUsageError(const std::vector<std::string>& arguments, const std::filesystem::path& dir);

// A fresh empty directory for the current test.
std::filesystem::path testDirectory();

// The repository's examples/ directory.
std::filesystem::path examplesDirectory();

std::vector<uint8_t> readFileBytes(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
void writeFileText(const std::filesystem::path& path, const std::string& text);

// Lines of a text, without their line ends.
std::vector<std::string> linesOf(const std::string& text);

}  // namespace trox

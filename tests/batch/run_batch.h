// Runs the real trox-batch as a subprocess and collects what it printed,
// plus small fixture helpers for the command tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace trox {

struct BatchResult {
  int exitCode = -1;  // 128 + signal when the program was killed by one
  std::string out;
  std::string err;
};

// trox-batch with these arguments, in the working directory dir; a file-size limit above 0
// (ulimit -f, in bytes) caps every file the program writes.
BatchResult runBatch(const std::vector<std::string>& arguments, const std::filesystem::path& dir,
                     uint64_t fileSizeLimit = 0);

// The same with standard error on a terminal (a pseudo-terminal): err is what it showed.
BatchResult runBatchOnTerminal(const std::vector<std::string>& arguments,
                               const std::filesystem::path& dir);

// Any program (looked up on PATH) with standard input from a file, in dir, trox-batch's folder
// first on PATH; its exit code.
int runProgram(const std::vector<std::string>& argv, const std::filesystem::path& dir,
               const std::filesystem::path& input);

// trox-batch refuses these arguments as a usage error: exit code 2, nothing on standard
// output, a message beginning "error" on standard error (gtest expectations).
void expectUsageError(const std::vector<std::string>& arguments, const std::filesystem::path& dir);

// A fresh empty directory for the current test.
std::filesystem::path testDirectory();

// The repository's examples/ directory.
std::filesystem::path examplesDirectory();

// Every file under a folder by its relative path, with its bytes.
std::map<std::string, std::vector<uint8_t>> folderFiles(const std::filesystem::path& folder);

std::vector<uint8_t> readFileBytes(const std::filesystem::path& path);
void writeFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);
void writeFileText(const std::filesystem::path& path, const std::string& text);

// Lines of a text, without their line ends.
std::vector<std::string> linesOf(const std::string& text);

}  // namespace trox

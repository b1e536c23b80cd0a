// Running a data tool on fixture files in a scratch folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace trox {

class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "trox-tools-XXXXXX").string();
    path_ = mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  std::string file(const std::string& name) const { return path_ + "/" + name; }
  // Writes a fixture file and returns its path.
  std::string write(const std::string& name, const std::string& content) const {
    std::ofstream(file(name), std::ios::binary) << content;
    return file(name);
  }

 private:
  std::string path_;
};

struct ToolResult {
  int exitCode = -1;
  std::string errors;  // what the tool wrote on stderr
};

// Runs tool with the arguments (each quoted); its output goes to files in dir.
inline ToolResult runTool(const ScratchDir& dir, const std::string& tool,
                          const std::vector<std::string>& args) {
  std::string command = "'" + tool + "'";
  for (const std::string& a : args) command += " '" + a + "'";
  const std::string err = dir.file("stderr.txt");
  command += " >'" + dir.file("stdout.txt") + "' 2>'" + err + "'";
  ToolResult result;
  const int status = std::system(command.c_str());
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  result.errors = text.str();
  return result;
}

inline std::vector<unsigned char> readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

}  // namespace trox

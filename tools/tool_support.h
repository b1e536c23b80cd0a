// Small helpers shared by the data tools: reading UTF-8 sources line by line, reporting a
// fault with its place, and writing an output file only when the whole build succeeded.
#pragma once

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp866.h"

namespace trox::tools {

struct SourceLine {
  std::string text;  // without CR/LF
  int number = 0;    // from 1
};

// The lines of a text file; false when it cannot be read.
inline bool readLines(const std::string& path, std::vector<SourceLine>& lines) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string text;
  int number = 0;
  while (std::getline(in, text)) {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    lines.push_back({text, ++number});
  }
  return true;
}

// Prints "path:line: message" on stderr; returns false for use in `return fault(...)`.
inline bool fault(const std::string& path, int line, const std::string& message) {
  std::cerr << path;
  if (line > 0) std::cerr << ':' << line;
  std::cerr << ": " << message << '\n';
  return false;
}

// UTF-8 to CP866, reporting a character CP866 lacks.
inline bool toCp866(const std::string& utf8, std::string& cp866, const std::string& path,
                    int line) {
  cp866.clear();
  if (!utf8ToCp866(utf8, cp866)) return fault(path, line, "text not expressible in CP866");
  return true;
}

inline bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return fault(path, 0, "cannot create");
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) {
    std::remove(path.c_str());
    return fault(path, 0, "cannot write");
  }
  return true;
}

}  // namespace trox::tools

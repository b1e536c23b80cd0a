// Helpers of the POLYDIV tests: a scratch directory, file bytes, CP866 text.
#pragma once

#include <iconv.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace trox {

// A fresh temporary directory for one test, removed with everything in it.
struct ScratchDir {
  std::filesystem::path path;

  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "polydiv-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~ScratchDir() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::filesystem::path file(const char* name) const { return path / name; }
};

// The bytes of a file, or empty when it cannot be read.
inline std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// UTF-8 text in CP866 by the C library's converter, an independent check of our bytes.
inline std::string toCp866(std::string text) {
  iconv_t converter = iconv_open("CP866", "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return "no converter";
  std::string result(text.size(), '\0');
  char* in = text.data();
  char* out = result.data();
  size_t inLeft = text.size(), outLeft = result.size();
  const size_t converted = iconv(converter, &in, &inLeft, &out, &outLeft);
  iconv_close(converter);
  if (converted == static_cast<size_t>(-1)) return "conversion failed";
  result.resize(result.size() - outLeft);
  return result;
}

// The series heading of the file as the converter writes it.
inline std::string seriesHeadingCp866() { return toCp866(" степень   коэффициенты С"); }

}  // namespace trox

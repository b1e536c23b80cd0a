// build_library OUTPUT SOURCE...: builds the block library trox.blc from one UTF-8 source
// per block type, named by the type number (03.txt for type 3):
//   count N              parameters of a new block, 0 to 7
//   defaults v1 v2 ...   up to 7 default values (missing ones are 0)
//   caption TEXT         one per parameter, in order, at most 20 characters
//   description          every following line is a description line (at most 12 of 80)
// Texts are stored in the glyph code set of the graphics screen. The file always holds the
// 52 records; a type without a source gets an empty record.
#include <cstdlib>
#include <cstring>

#include "tool_support.h"
#include "ui/block_library.h"
#include "ui/recoding.h"

namespace {

using namespace trox;
using namespace trox::tools;

void putText(unsigned char* field, const std::string& text) {
  field[0] = static_cast<unsigned char>(text.size());
  text.copy(reinterpret_cast<char*>(field + 1), text.size());
}

bool glyphText(const std::string& utf8, std::size_t limit, const char* what,
               const std::string& path, int line, std::string& out) {
  std::string cp866;
  if (!toCp866(utf8, cp866, path, line)) return false;
  if (cp866.size() > limit)
    return fault(path, line,
                 std::string(what) + " of " + std::to_string(cp866.size()) +
                     " characters, at most " + std::to_string(limit));
  out = cp866ToGlyphText(cp866);
  return true;
}

// The type number from a file name such as ".../03.txt".
int typeOfPath(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
  char* end = nullptr;
  const long t = std::strtol(name.c_str(), &end, 10);
  if (end == name.c_str() || std::strcmp(end, ".txt") != 0) return 0;
  return t >= 1 && t <= 52 ? static_cast<int>(t) : 0;
}

bool readSource(const std::string& path, unsigned char* record) {
  std::vector<SourceLine> lines;
  if (!readLines(path, lines)) return fault(path, 0, "cannot read");
  int count = -1, captions = 0, descriptionLines = 0;
  bool inDescription = false;
  for (const SourceLine& line : lines) {
    const std::string& s = line.text;
    if (inDescription) {
      if (descriptionLines == libraryDescriptionLines)
        return fault(path, line.number, "more than 12 description lines");
      std::string text;
      if (!glyphText(s, libraryDescriptionChars, "description line", path, line.number, text))
        return false;
      putText(
          record + libraryDescriptionOffset + (libraryDescriptionChars + 1) * descriptionLines++,
          text);
      continue;
    }
    if (s.empty() || s[0] == '#') continue;
    const std::size_t space = s.find(' ');
    const std::string key = s.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : s.substr(space + 1);
    if (key == "description") {
      inDescription = true;
    } else if (key == "count") {
      char* end = nullptr;
      const long n = std::strtol(rest.c_str(), &end, 10);
      if (rest.empty() || *end != '\0' || n < 0 || n > libraryParamCount)
        return fault(path, line.number, "count must be 0 to 7");
      count = static_cast<int>(n);
      record[0] = static_cast<unsigned char>(n);
    } else if (key == "defaults") {
      const char* p = rest.c_str();
      for (int i = 0;; ++i) {
        while (*p == ' ') ++p;
        if (*p == '\0') break;
        if (i == libraryParamCount) return fault(path, line.number, "more than 7 defaults");
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        if (end == p || (*end != ' ' && *end != '\0'))
          return fault(path, line.number, "a default is not a number");
        uint32_t bits;
        std::memcpy(&bits, &v, 4);
        for (int b = 0; b < 4; ++b)
          record[libraryDefaultsOffset + 4 * i + b] = static_cast<unsigned char>(bits >> 8 * b);
        p = end;
      }
    } else if (key == "caption") {
      if (captions == libraryParamCount) return fault(path, line.number, "more than 7 captions");
      std::string text;
      if (!glyphText(rest, libraryCaptionChars, "caption", path, line.number, text)) return false;
      putText(record + libraryCaptionsOffset + (libraryCaptionChars + 1) * captions++, text);
    } else {
      return fault(path, line.number, "unknown line '" + key + "'");
    }
  }
  if (count < 0) return fault(path, 0, "no count");
  if (captions != count)
    return fault(
        path, 0,
        std::to_string(count) + " parameters but " + std::to_string(captions) + " captions");
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: build_library OUTPUT SOURCE...\n";
    return 2;
  }
  std::vector<unsigned char> bytes(52 * libraryRecordBytes, ' ');
  bool given[53] = {};
  // An empty record: count, defaults and every length byte 0; the text fields blank.
  for (int t = 1; t <= 52; ++t) {
    unsigned char* record = bytes.data() + (t - 1) * libraryRecordBytes;
    std::memset(record, 0, libraryDescriptionOffset);
    for (int i = 0; i < libraryDescriptionLines; ++i)
      record[libraryDescriptionOffset + (libraryDescriptionChars + 1) * i] = 0;
    for (int i = 0; i < libraryParamCount; ++i)
      record[libraryCaptionsOffset + (libraryCaptionChars + 1) * i] = 0;
  }
  for (int i = 2; i < argc; ++i) {
    const std::string path = argv[i];
    const int t = typeOfPath(path);
    if (t == 0) {
      fault(path, 0, "name must be the block type 1 to 52, as in 03.txt");
      return 1;
    }
    if (given[t]) {
      fault(path, 0, "type given twice");
      return 1;
    }
    given[t] = true;
    if (!readSource(path, bytes.data() + (t - 1) * libraryRecordBytes)) return 1;
  }
  return writeFile(argv[1], bytes) ? 0 : 1;
}

// build_messages OUTPUT SOURCE...: builds the message file trox.hlp from UTF-8 sources with
// one record per line, "NNN text" ("NNN" alone is an empty record; lines starting with '#'
// and blank lines are skipped). Texts become CP866; numbers not given are empty records.
#include <cstdlib>
#include <map>

#include "tool_support.h"
#include "ui/message_file.h"

namespace {

using namespace trox;
using namespace trox::tools;

// The largest number that four digits can write.
constexpr int maxRecord = 9999;

// Stops at the first fault. The map is shared by all sources, so a number repeated in another file
// is caught too.
bool readSource(const std::string& path, std::map<int, std::string>& records) {
  std::vector<SourceLine> lines;
  if (!readLines(path, lines)) return fault(path, 0, "cannot read");
  for (const SourceLine& line : lines) {
    const std::string& s = line.text;
    if (s.empty() || s[0] == '#') continue;
    std::size_t digits = 0;
    while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9') ++digits;
    // "12" alone passes, while "12x" and the five-digit "00012" are refused. The four-digit limit
    // also keeps the conversion below from overflowing.
    if (digits == 0 || digits > 4 || (digits < s.size() && s[digits] != ' '))
      return fault(path, line.number, "expected a record number, a blank and the text");
    const int n = std::atoi(s.substr(0, digits).c_str());
    if (n < 1 || n > maxRecord) return fault(path, line.number, "record number out of range");
    std::string text;
    // Only one blank is skipped, so further blanks belong to the text: "7  a" stores " a".
    if (!toCp866(digits < s.size() ? s.substr(digits + 1) : std::string(), text, path, line.number))
      return false;
    // Measured after the conversion, because a Cyrillic letter takes two bytes in UTF-8 but one in
    // CP866.
    if (text.size() > messageTextBytes)
      return fault(path, line.number,
                   "record " + std::to_string(n) + " is " + std::to_string(text.size()) +
                       " characters long, at most 78 fit");
    // emplace leaves an existing entry as it is and reports false, so a repeated number never
    // replaces the first text.
    if (!records.emplace(n, text).second)
      return fault(path, line.number, "record " + std::to_string(n) + " given twice");
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: build_messages OUTPUT SOURCE...\n";
    return 2;
  }
  std::map<int, std::string> records;
  for (int i = 2; i < argc; ++i)
    if (!readSource(argv[i], records)) return 1;
  // The map is sorted by number, so its last key is the highest record and sets the file's length.
  const int count = records.empty() ? 0 : records.rbegin()->first;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(count) * messageRecordBytes, ' ');
  // The fill value 32 would read as a length of 32, so numbers without a text need an explicit 0
  // here.
  for (int n = 1; n <= count; ++n) bytes[(n - 1) * messageRecordBytes] = 0;
  for (const auto& [n, text] : records) {
    // Records count from 1 and have a fixed size, so record 3 starts after two full records.
    unsigned char* record = bytes.data() + (n - 1) * messageRecordBytes;
    record[0] = static_cast<unsigned char>(text.size());
    text.copy(reinterpret_cast<char*>(record + 1), text.size());
  }
  // Reached only when every source was read without a fault; until then the output is not written.
  return writeFile(argv[1], bytes) ? 0 : 1;
}

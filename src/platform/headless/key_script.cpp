// The key script of the headless backend: key names, quoted text, waits and shots.
#include <cctype>
#include <charconv>

#include "platform/cp866.h"
#include "platform/headless/headless_backend.h"

namespace trox {

namespace {

// name          char  scan    (BIOS keyboard services: extended keys give char 0 and the
//                              scan code; the others give their character)
struct ScriptKeyRow {
  // Compared exactly, including upper and lower case.
  const char* name;
  // 0 marks an extended key, which readKey delivers in two calls: first 0, then the scan code.
  uint8_t ch;
  uint8_t scan;
};
// clang-format off
constexpr ScriptKeyRow scriptKeys[] = {
    {"F1", 0, 59},      {"F2", 0, 60},      {"F3", 0, 61},      {"F4", 0, 62},
    {"F5", 0, 63},      {"F6", 0, 64},      {"F7", 0, 65},      {"F8", 0, 66},
    {"F9", 0, 67},      {"F10", 0, 68},
    {"Alt-F1", 0, 104}, {"Alt-F2", 0, 105}, {"Alt-F3", 0, 106}, {"Alt-F4", 0, 107},
    {"Alt-F5", 0, 108}, {"Alt-F6", 0, 109}, {"Alt-F7", 0, 110}, {"Alt-F8", 0, 111},
    {"Alt-F9", 0, 112}, {"Alt-F10", 0, 113},
    {"Home", 0, 71},    {"Up", 0, 72},      {"PgUp", 0, 73},    {"Left", 0, 75},
    {"Right", 0, 77},   {"End", 0, 79},     {"Down", 0, 80},    {"PgDn", 0, 81},
    {"Ins", 0, 82},     {"Del", 0, 83},
    {"Esc", 27, 1},     {"Enter", 13, 28},  {"Backspace", 8, 14},
};
// clang-format on

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool scriptKeyByName(std::string_view name, BiosKey& key) {
  for (const ScriptKeyRow& row : scriptKeys)
    if (name == row.name) {
      // Set only on a match; for an unknown name key keeps its old value.
      key = BiosKey{row.ch, row.scan};
      return true;
    }
  return false;
}

// A '#' outside a quoted string starts a comment to the end of the line.
bool parseKeyScript(std::string_view text, std::vector<ScriptToken>& tokens, std::string& error) {
  // On failure the list keeps the tokens read before the bad one, so callers must go by the return
  // value.
  tokens.clear();
  size_t i = 0;
  while (i < text.size()) {
    if (isBlank(text[i])) {
      ++i;
      continue;
    }
    // Tested only where a token begins: in F1#x the # is part of the word. The newline is left for
    // the blank test above.
    if (text[i] == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    if (text[i] == '"') {
      std::string utf8;
      size_t j = i + 1;
      while (j < text.size() && text[j] != '"') {
        // A backslash takes the next character literally: \" gives a quote and \n the letter n,
        // not a line break.
        if (text[j] == '\\' && j + 1 < text.size()) ++j;
        utf8 += text[j++];
      }
      // The loop stops either on the closing quote or at the end of the text; only the latter is
      // an error.
      if (j >= text.size()) {
        error = "unterminated string in key script";
        return false;
      }
      std::string cp866;
      if (!utf8ToCp866(utf8, cp866)) {
        error = "text not in CP866 in key script: \"" + utf8 + "\"";
        return false;
      }
      // Each character is a key of its own, so "abc" gives three tokens, handed over one by one.
      // The loop variable is unsigned to keep CP866 codes above 127 positive.
      for (unsigned char ch : cp866)
        tokens.push_back(ScriptToken{ScriptTokenKind::key, BiosKey{ch, 0}, 0});
      // No blank is needed after the closing quote: "a"F1 gives two keys.
      i = j + 1;
      continue;
    }
    // A word runs to the next blank, so a quote inside it does not start a string.
    size_t j = i;
    while (j < text.size() && !isBlank(text[j])) ++j;
    std::string_view word = text.substr(i, j - i);
    i = j;
    BiosKey key;
    if (word == "shot") {
      tokens.push_back(ScriptToken{ScriptTokenKind::shot, {}, 0});
    } else if (word.substr(0, 5) == "wait:") {
      uint32_t ms = 0;
      std::string_view digits = word.substr(5);
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), ms);
      // from_chars stops at the first character that is not a digit, so the end must be compared
      // too: wait:5x would otherwise pass as 5. Values above 4294967295 fail through ec.
      if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        error = "bad wait in key script: " + std::string(word);
        return false;
      }
      tokens.push_back(ScriptToken{ScriptTokenKind::wait, {}, ms});
    } else if (scriptKeyByName(word, key)) {
      tokens.push_back(ScriptToken{ScriptTokenKind::key, key, 0});
    } else {
      error = "unknown key in key script: " + std::string(word);
      return false;
    }
  }
  return true;
}

}  // namespace trox

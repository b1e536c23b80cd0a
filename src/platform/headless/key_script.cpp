// The key script of the headless backend: key names of the BIOS key table, quoted text, waits
// and shots.
#include <cctype>
#include <charconv>

#include "platform/bios_keys.h"
#include "platform/cp866.h"
#include "platform/headless/headless_backend.h"

namespace trox {

namespace {

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// A '#' outside a quoted string starts a comment to the end of the line.
bool parseKeyScript(std::string_view text, std::vector<ScriptToken>& tokens, std::string& error) {
  tokens.clear();
  size_t i = 0;
  while (i < text.size()) {
    if (isBlank(text[i])) {
      ++i;
      continue;
    }
    if (text[i] == '#') {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    if (text[i] == '"') {
      std::string utf8;
      size_t j = i + 1;
      while (j < text.size() && text[j] != '"') {
        if (text[j] == '\\' && j + 1 < text.size()) ++j;
        utf8 += text[j++];
      }
      if (j >= text.size()) {
        error = "unterminated string in key script";
        return false;
      }
      std::string cp866;
      if (!utf8ToCp866(utf8, cp866)) {
        error = "text not in CP866 in key script: \"" + utf8 + "\"";
        return false;
      }
      for (unsigned char ch : cp866)
        tokens.push_back(ScriptToken{ScriptTokenKind::key, BiosKey{ch, 0}, 0, {}});
      i = j + 1;
      continue;
    }
    size_t j = i;
    while (j < text.size() && !isBlank(text[j])) ++j;
    std::string_view word = text.substr(i, j - i);
    i = j;
    BiosKey key;
    if (word == "shot") {
      tokens.push_back(ScriptToken{ScriptTokenKind::shot, {}, 0, {}});
    } else if (word == "close") {
      tokens.push_back(ScriptToken{ScriptTokenKind::close, {}, 0, {}});
    } else if (word.substr(0, 5) == "wait:") {
      uint32_t ms = 0;
      std::string_view digits = word.substr(5);
      auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), ms);
      if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        error = "bad wait in key script: " + std::string(word);
        return false;
      }
      tokens.push_back(ScriptToken{ScriptTokenKind::wait, {}, ms, {}});
    } else if (findBiosKey(word, key)) {
      tokens.push_back(ScriptToken{ScriptTokenKind::key, key, 0, {}});
    } else {
      error = "unknown key in key script: " + std::string(word);
      return false;
    }
  }
  return true;
}

}  // namespace trox

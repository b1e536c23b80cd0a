// The key script of the headless backend: key names, quoted text, waits and shots.
#include "platform/headless/headless_backend.h"

namespace trox {

bool scriptKeyByName(std::string_view, BiosKey&) { return false; }

bool parseKeyScript(std::string_view, std::vector<ScriptToken>& tokens, std::string&) {
  tokens.clear();
  return true;
}

}  // namespace trox

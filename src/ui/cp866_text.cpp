// UTF-8 source texts to CP866.
#include "ui/cp866_text.h"

#include "platform/cp866.h"

namespace trox {

std::string cp866(std::string_view utf8) {
  std::string out;
  if (utf8ToCp866(utf8, out)) return out;
  // Decode what converts and mark the rest, so a bad literal shows instead of vanishing.
  out.clear();
  for (size_t i = 0; i < utf8.size();) {
    const int ch = nextUtf8ToCp866(utf8, i);
    out += ch >= 0 ? char(ch) : '?';
  }
  return out;
}

}  // namespace trox

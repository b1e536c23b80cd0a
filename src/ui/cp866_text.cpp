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
    size_t length = 1;
    unsigned char lead = static_cast<unsigned char>(utf8[i]);
    if (lead >= 0xF0)
      length = 4;
    else if (lead >= 0xE0)
      length = 3;
    else if (lead >= 0xC0)
      length = 2;
    std::string one;
    out += utf8ToCp866(utf8.substr(i, length), one) ? one : std::string("?");
    i += length;
  }
  return out;
}

}  // namespace trox

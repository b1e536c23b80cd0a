// CP866 <-> Unicode. The control codes 1..31 and 127 stand for the symbols the PC's character
// generator shows for them (arrows, card suits, ...), since screens show them as such.
#include "platform/cp866.h"

#include <algorithm>

namespace trox {

namespace {

// Converts single characters by ranges and small tables, and whole strings by way of those single
// conversions. Text going out passes through cp866ToUnicode and appendUtf8; text coming in is
// decoded to a code point and handed to unicodeToCp866, which searches the same tables backwards.
// Nothing is kept between calls, and a character without a counterpart is reported to the caller,
// not replaced.
constexpr uint16_t lowSymbols[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0-7
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8-15
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16-23
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24-31
};

// Codes 176..223: shades, box drawing and blocks.
constexpr uint16_t boxSymbols[48] = {
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176-183
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184-191
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192-199
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200-207
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208-215
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216-223
};

// Codes 240..255.
constexpr uint16_t highSymbols[16] = {
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,  // 240-247
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,  // 248-255
};

// Three bytes are enough because the table values and ranges used here stay below 0x10000. For
// example 0x0410 becomes D0 90 and 0x2502 becomes E2 94 82.
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

}  // namespace

uint32_t cp866ToUnicode(uint8_t ch) {
  if (ch < 32) return lowSymbols[ch];
  if (ch == 127) return 0x2302;
  if (ch < 128) return ch;
  // The Cyrillic letters come in two runs because the box symbols sit between them: 175 gives
  // 0x043F, and the next letter, 0x0440, is code 224.
  if (ch < 176) return 0x0410 + (ch - 128);  // А..Я, а..п
  if (ch < 224) return boxSymbols[ch - 176];
  if (ch < 240) return 0x0440 + (ch - 224);  // р..я
  return highSymbols[ch - 240];
}

int unicodeToCp866(uint32_t cp) {
  // Control codes pass through as themselves, so a line feed stays 10; only the symbols drawn for
  // them need the last search.
  if (cp < 128) return int(cp);
  if (cp == 0x2302) return 127;
  if (cp >= 0x0410 && cp <= 0x043F) return int(128 + cp - 0x0410);
  if (cp >= 0x0440 && cp <= 0x044F) return int(224 + cp - 0x0440);
  for (int ch = 176; ch < 256; ++ch)
    if (cp866ToUnicode(uint8_t(ch)) == cp) return ch;
  // Starts at 1 because entry 0 is a plain space, already answered above as 32.
  for (int ch = 1; ch < 32; ++ch)
    if (lowSymbols[ch] == cp) return ch;
  return -1;
}

std::string cp866ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char ch : text) appendUtf8(out, cp866ToUnicode(ch));
  return out;
}

bool utf8ToCp866(std::string_view utf8, std::string& out) {
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char lead = utf8[i];
    uint32_t cp = 0;
    int extra = 0;
    if (lead < 0x80) {
      cp = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      cp = lead & 0x1F;
      extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      cp = lead & 0x0F;
      extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      cp = lead & 0x07;
      extra = 3;
    } else {
      return false;
    }
    for (int k = 1; k <= extra; ++k) {
      // A sequence cut off by the end of the text counts as bad.
      if (i + k >= utf8.size()) return false;
      unsigned char next = utf8[i + k];
      if ((next & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (next & 0x3F);
    }
    int ch = unicodeToCp866(cp);
    if (ch < 0) return false;
    // Appends without clearing out first, so characters converted before a failure remain in it.
    out += char(ch);
    i += extra + 1;
  }
  return true;
}

// Needs i below the size, since the lead byte is read at once. A stray continuation byte such as
// 0x90 has length 1, fails to convert and is stepped over alone.
int nextUtf8ToCp866(std::string_view utf8, size_t& i) {
  const unsigned char lead = utf8[i];
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  std::string one;
  const bool converted =
      i + length <= utf8.size() && utf8ToCp866(utf8.substr(i, length), one) && one.size() == 1;
  i = std::min(i + length, utf8.size());
  // The cast keeps codes from 128 up positive, so that -1 can only mean failure.
  return converted ? static_cast<unsigned char>(one[0]) : -1;
}

}  // namespace trox

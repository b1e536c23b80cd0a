// Recoding tables: the values for the bytes 128 to 255, one row of sixteen per line.
#include "ui/recoding.h"

#include <array>

namespace trox {

RecodingState recoding;

void resetRecoding() { recoding = RecodingState{}; }

namespace {

using Table = std::array<uint8_t, 128>;

// Table 1, CP866 to glyph codes: letters with a Latin look-alike become that letter, the 47
// others 128 to 174 in alphabetical order, capitals first; the rest keeps its code.
constexpr Table table1 = {
    65,  128, 66,  129, 130, 69,  131, 132, 133, 134, 75,  135, 77,  72,  79,  136,  // 128
    80,  67,  84,  137, 138, 88,  139, 140, 141, 142, 143, 144, 145, 146, 147, 148,  // 144
    97,  149, 150, 151, 152, 101, 153, 154, 155, 156, 157, 158, 159, 160, 111, 161,  // 160
    176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191,  // 176
    192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207,  // 192
    208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223,  // 208
    112, 99,  162, 163, 164, 120, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174,  // 224
    240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255,  // 240
};

// Table 2: the main code page, letters А..п at 176..223 and р..я at 224..239, the box
// drawing characters moved below them.
constexpr Table table2 = {
    176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191,  // 128
    192, 193, 194, 195, 196, 197, 198, 199, 200, 201, 202, 203, 204, 205, 206, 207,  // 144
    208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 219, 220, 221, 222, 223,  // 160
    155, 156, 157, 165, 167, 131, 132, 133, 134, 151, 149, 145, 146, 139, 140, 161,  // 176
    163, 168, 166, 169, 164, 170, 141, 142, 147, 144, 152, 150, 153, 148, 154, 128,  // 192
    129, 130, 135, 136, 137, 138, 143, 158, 159, 162, 160, 171, 172, 173, 174, 175,  // 208
    224, 225, 226, 227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239,  // 224
    240, 241, 242, 243, 244, 245, 246, 247, 248, 249, 250, 251, 252, 253, 254, 255,  // 240
};

// Table 3: р..я follow п at 176..191; the box drawing characters the set lacks and the codes
// 240..255 become blanks.
constexpr Table table3 = {
    128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 142, 143,  // 128
    144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158, 159,  // 144
    160, 161, 162, 163, 164, 165, 166, 167, 168, 169, 170, 171, 172, 173, 174, 175,  // 160
    208, 209, 210, 211, 212, 32,  32,  32,  32,  32,  199, 215, 216, 32,  32,  207,  // 176
    192, 193, 194, 195, 196, 197, 32,  32,  200, 201, 202, 203, 204, 205, 206, 32,   // 192
    32,  32,  32,  32,  32,  32,  32,  32,  32,  217, 218, 214, 32,  32,  32,  32,   // 208
    176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186, 187, 188, 189, 190, 191,  // 224
    32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,  32,   // 240
};

constexpr const Table* tables[] = {&table1, &table2, &table3};

// The inverse of table 1 on the codes 65 to 174, and 235 for б; identity elsewhere.
constexpr std::array<uint8_t, 256> makeGlyphToCp866() {
  std::array<uint8_t, 256> back{};
  for (int c = 0; c < 256; ++c) back[c] = static_cast<uint8_t>(c);
  for (int b = 128; b < 256; ++b) {
    const uint8_t code = table1[b - 128];
    if (code >= 65 && code <= 174) back[code] = static_cast<uint8_t>(b);
  }
  back[235] = 161;
  return back;
}
constexpr std::array<uint8_t, 256> glyphBack = makeGlyphToCp866();

}  // namespace

uint8_t recodeByte(uint8_t b, int k) {
  if (b < 128 || k < 1 || k > 3) return b;
  return (*tables[k - 1])[b - 128];
}

std::string recodeText(std::string_view text, int k) {
  std::string out(text);
  if (k < 1 || k > 3) return out;
  for (char& ch : out) ch = static_cast<char>(recodeByte(static_cast<uint8_t>(ch), k));
  return out;
}

std::string recodeForDisplay(std::string_view text) {
  return recodeText(text, recoding.displayCodePage);
}

uint8_t cp866ToGlyph(uint8_t ch) { return recodeByte(ch, 1); }

std::string cp866ToGlyphText(std::string_view text) { return recodeText(text, 1); }

uint8_t glyphToCp866(uint8_t code) { return glyphBack[code]; }

std::string glyphToCp866(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(glyphBack[static_cast<uint8_t>(ch)]);
  return out;
}

}  // namespace trox

// The three recoding tables of the display code pages, the glyph code set of the graphics
// screen (table 1) and its conversion back to CP866.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trox {

// Which character set the text screen shows: 0 CP866 unchanged, 1 to 3 recoding table k.
struct RecodingState {
  uint8_t displayCodePage = 0;
};
extern RecodingState recoding;

// displayCodePage back to 0.
void resetRecoding();

// The value of byte b under table k (1 to 3); bytes below 128 and k = 0 give b itself.
uint8_t recodeByte(uint8_t b, int k);
// The text with every byte of 128 or more replaced by table k's value; k = 0 changes nothing.
std::string recodeText(std::string_view text, int k);
// recodeText with the current displayCodePage: every text bound for the text screen.
std::string recodeForDisplay(std::string_view text);

// CP866 to the glyph codes of the graphics screen (table 1).
uint8_t cp866ToGlyph(uint8_t ch);
std::string cp866ToGlyphText(std::string_view text);
// Glyph codes back to CP866: Latin look-alikes become Cyrillic, 128..174 the other letters,
// 235 the letter б; everything else stays.
uint8_t glyphToCp866(uint8_t code);
std::string glyphToCp866(std::string_view text);

}  // namespace trox

// CP866 <-> Unicode for the platform's edges: typed text, key scripts and text-screen dumps.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trox {

// The Unicode code point of a CP866 byte (box drawing and Cyrillic included).
uint32_t cp866ToUnicode(uint8_t ch);
// The CP866 byte of a code point, or -1 when CP866 has none.
int unicodeToCp866(uint32_t codePoint);
std::string cp866ToUtf8(std::string_view text);
// Converts UTF-8 to CP866; false (and out unchanged after the bad point) on bad UTF-8 or a
// character CP866 lacks.
bool utf8ToCp866(std::string_view utf8, std::string& out);
// The CP866 byte of the one UTF-8 character at utf8[i], or -1 when it is bad or CP866 lacks
// it. i moves past it by its lead byte alone (at most to the end), so a scan over bad
// UTF-8 still moves on.
int nextUtf8ToCp866(std::string_view utf8, size_t& i);

}  // namespace trox

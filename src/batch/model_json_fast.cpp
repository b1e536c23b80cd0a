// readPlainModelJson: a single pass over the text with no document built.
// Numbers are read as the full reader reads them: an integer token as a
// 64-bit integer, any other as the nearest float (from_chars and the
// library's strtof both round correctly); a token either would treat
// differently (too long, out of range) makes the reader give up.
#include "batch/model_json_fast.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

#include "model/catalogue.h"

namespace trox {
namespace {

constexpr int64_t wordMax = std::numeric_limits<int16_t>::max();

// Reads a std::string, whose terminating NUL stops every scan: no loop
// tests for the end, a NUL being no character any token goes on with.
struct Cursor {
  const char* at;
  const char* end;

  void skipSpace() {
    if (static_cast<unsigned char>(*at) > ' ') return;
    while (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t') ++at;
  }
  bool take(char c) {
    skipSpace();
    if (*at != c) return false;
    ++at;
    return true;
  }
  bool peek(char c) {
    skipSpace();
    return *at == c;
  }
  // A string without escapes: its bytes between the quotes.
  bool string(const char*& start, std::size_t& length) {
    if (!take('"')) return false;
    start = at;
    while (*at != '"') {
      if (*at == '\\' || static_cast<unsigned char>(*at) < 0x20) return false;
      ++at;
    }
    if (at == end) return false;
    length = static_cast<std::size_t>(at - start);
    ++at;
    return true;
  }
  // A JSON number token; integral when it has neither fraction nor exponent.
  bool number(const char*& start, bool& integral) {
    skipSpace();
    start = at;
    if (*at == '-') ++at;
    if (*at < '0' || *at > '9') return false;
    if (*at == '0') {
      ++at;
    } else {
      while (*at >= '0' && *at <= '9') ++at;
    }
    integral = true;
    if (*at == '.') {
      integral = false;
      ++at;
      if (*at < '0' || *at > '9') return false;
      while (*at >= '0' && *at <= '9') ++at;
    }
    if (*at == 'e' || *at == 'E') {
      integral = false;
      ++at;
      if (*at == '+' || *at == '-') ++at;
      if (*at < '0' || *at > '9') return false;
      while (*at >= '0' && *at <= '9') ++at;
    }
    return true;
  }
  // An integer token of at most six digits, read in one pass: the fields
  // are 16-bit, so anything longer is refused whatever it is.
  bool integer(int64_t& value) {
    skipSpace();
    const char* p = at;
    const bool negative = *p == '-';
    p += negative;
    const char* first = p;
    unsigned digit = unsigned(*p) - '0';
    if (digit > 9) return false;
    uint32_t magnitude = digit;  // wraps harmlessly on a token refused for its length
    if (digit == 0) {
      ++p;  // a leading zero stands alone
    } else {
      for (++p; (digit = unsigned(*p) - '0') <= 9; ++p) magnitude = 10 * magnitude + digit;
      if (p - first > 6) return false;
    }
    if (unsigned(*p) - '0' <= 9 || *p == '.' || *p == 'e' || *p == 'E') return false;
    value = negative ? -int64_t(magnitude) : int64_t(magnitude);
    at = p;
    return true;
  }
  // An integer token of at most 18 digits (beyond, the full reader decides).
  static bool digits(const char* start, const char* stop, int64_t& value) {
    const bool negative = *start == '-';
    if (negative) ++start;
    if (stop - start > 18) return false;
    int64_t magnitude = 0;
    for (; start < stop; ++start) magnitude = 10 * magnitude + (*start - '0');
    value = negative ? -magnitude : magnitude;
    return true;
  }
};

// A plain loop: the keys are a few bytes, shorter than a library call costs.
bool keyIs(const char* start, std::size_t length, std::string_view key) {
  if (length != key.size()) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (start[i] != key[i]) return false;
  }
  return true;
}

// "inf", "-inf", "nan" or "nan:0x" and eight hex digits making a NaN.
bool nonFinite(const char* start, std::size_t length, float& out) {
  if (keyIs(start, length, "inf") || keyIs(start, length, "-inf")) {
    out = start[0] == '-' ? -std::numeric_limits<float>::infinity()
                          : std::numeric_limits<float>::infinity();
    return true;
  }
  if (keyIs(start, length, "nan")) {
    out = std::bit_cast<float>(0x7FC00000u);
    return true;
  }
  if (length != 14 || std::memcmp(start, "nan:0x", 6) != 0) return false;
  uint32_t bits = 0;
  const auto result = std::from_chars(start + 6, start + 14, bits, 16);
  if (result.ptr != start + 14 || start[6] == '-' || start[6] == '+') return false;
  out = std::bit_cast<float>(bits);
  return std::isnan(out);
}

// A number of at most seven digits with no exponent, read in one pass:
// digits and power of ten are exact floats, so one float division rounds
// correctly (Clinger's fast path). False, with nothing passed, for any other
// token.
inline bool shortDecimal(Cursor& in, float& out) {
  static constexpr float powers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
  const char* p = in.at;
  const bool negative = *p == '-';
  p += negative;
  const char* first = p;
  uint32_t mantissa = 0;  // wraps harmlessly on a token refused for its length
  unsigned digit;
  for (; (digit = unsigned(*p) - '0') <= 9; ++p) mantissa = 10 * mantissa + digit;
  const std::ptrdiff_t integerDigits = p - first;
  if (integerDigits == 0 || (*first == '0' && integerDigits > 1)) return false;
  std::ptrdiff_t fraction = 0;
  if (*p == '.') {
    const char* dot = p++;
    for (; (digit = unsigned(*p) - '0') <= 9; ++p) mantissa = 10 * mantissa + digit;
    fraction = p - dot - 1;
    if (fraction == 0) return false;
  }
  if (integerDigits + fraction > 7 || *p == 'e' || *p == 'E') return false;
  if (fraction == 0) {
    // An integer: "-0" is 0, as the full reader reads it.
    out = float(negative ? -int32_t(mantissa) : int32_t(mantissa));
  } else {
    const float magnitude = float(mantissa) / powers[fraction];
    out = negative ? -magnitude : magnitude;
  }
  in.at = p;
  return true;
}

bool parameter(Cursor& in, float& out) {
  if (in.peek('"')) {
    const char* start;
    std::size_t length;
    return in.string(start, length) && nonFinite(start, length, out);
  }
  if (shortDecimal(in, out)) return true;
  const char* start;
  bool integral;
  if (!in.number(start, integral)) return false;
  if (integral) {
    int64_t value = 0;
    if (!Cursor::digits(start, in.at, value)) return false;
    out = static_cast<float>(value);
    return true;
  }
  const auto result = std::from_chars(start, in.at, out);
  return result.ec == std::errc() && result.ptr == in.at && std::isfinite(out);
}

// The members of one object, each key once: visit(key, length) reads the value.
template <class Visit>
bool members(Cursor& in, Visit visit) {
  if (!in.take('{')) return false;
  if (in.take('}')) return true;
  do {
    const char* key;
    std::size_t length;
    if (!in.string(key, length) || !in.take(':') || !visit(key, length)) return false;
  } while (in.take(','));
  return in.take('}');
}

template <class Visit>
bool elements(Cursor& in, Visit visit) {
  if (!in.take('[')) return false;
  if (in.take(']')) return true;
  do {
    if (!visit()) return false;
  } while (in.take(','));
  return in.take(']');
}

// One integer field: its value once, within int16 (ranges are checked later).
inline bool field(Cursor& in, unsigned& seen, unsigned bit, int64_t& value) {
  if (seen & bit) return false;
  seen |= bit;
  return in.integer(value) && value >= INT16_MIN && value <= INT16_MAX;
}

struct RawBlock {
  int64_t type = 0, input1 = 0, input2 = 0, x = 0, y = 0;
  unsigned seen = 0;
};

// Whether the first N bytes at text and at literal agree, in as few loads
// as the length allows (two overlapping ones from four bytes up): a library
// call costs more than the whole comparison of these few bytes.
template <std::size_t N>
inline bool sameBytes(const char* text, const char* literal) {
  const auto same = [&]<class Word>(Word, std::size_t at) {
    Word a, b;
    std::memcpy(&a, text + at, sizeof a);
    std::memcpy(&b, literal + at, sizeof b);
    return a == b;
  };
  if constexpr (N >= 8) {
    return same(uint64_t{}, 0) && same(uint64_t{}, N - 8);
  } else if constexpr (N >= 4) {
    return same(uint32_t{}, 0) && same(uint32_t{}, N - 4);
  } else {
    for (std::size_t i = 0; i < N; ++i) {
      if (text[i] != literal[i]) return false;
    }
    return true;
  }
}

// The text when it is exactly the literal (a string constant), which is then passed.
template <std::size_t N>
bool literal(Cursor& in, const char (&text)[N]) {
  constexpr std::size_t length = N - 1;
  if (static_cast<std::size_t>(in.end - in.at) < length || !sameBytes<length>(in.at, text)) {
    return false;
  }
  in.at += length;
  return true;
}

// A block as this program writes it: every key in order, no spaces. Most
// files are nothing else, and matching whole literals is several times
// quicker than reading key by key.
bool writtenBlock(Cursor& in, RawBlock& raw, std::vector<float>& params) {
  const auto word = [&](int64_t& value) {
    return in.integer(value) && value >= INT16_MIN && value <= INT16_MAX;
  };
  if (!literal(in, "{\"type\":") || !word(raw.type) || !literal(in, ",\"input1\":") ||
      !word(raw.input1) || !literal(in, ",\"input2\":") || !word(raw.input2) ||
      !literal(in, ",\"x\":") || !word(raw.x) || !literal(in, ",\"y\":") || !word(raw.y) ||
      !literal(in, ",\"params\":[")) {
    return false;
  }
  if (!literal(in, "]")) {
    do {
      float value = 0;
      if (!shortDecimal(in, value) && !parameter(in, value)) return false;
      params.push_back(value);
    } while (literal(in, ","));
    if (!literal(in, "]")) return false;
  }
  if (!literal(in, "}")) return false;
  raw.seen = 63u;
  return static_cast<int64_t>(params.size()) <= wordMax;
}

bool block(Cursor& in, RawBlock& raw, std::vector<float>& params) {
  params.clear();
  in.skipSpace();
  const char* start = in.at;
  if (writtenBlock(in, raw, params)) return true;
  in.at = start;
  raw = RawBlock{};
  params.clear();
  static constexpr std::string_view names[] = {"type", "input1", "input2", "x", "y"};
  int64_t* const values[] = {&raw.type, &raw.input1, &raw.input2, &raw.x, &raw.y};
  return members(in, [&](const char* key, std::size_t length) {
    for (unsigned k = 0; k < 5; ++k) {
      if (keyIs(key, length, names[k])) return field(in, raw.seen, 1u << k, *values[k]);
    }
    if (!keyIs(key, length, "params") || (raw.seen & 32u)) return false;
    raw.seen |= 32u;
    return elements(in, [&] {
      float value = 0;
      if (!parameter(in, value)) return false;
      params.push_back(value);
      return static_cast<int64_t>(params.size()) <= wordMax;
    });
  });
}

bool link(Cursor& in, LinkSegment& link) {
  static constexpr std::string_view names[] = {"x1", "y1", "x2", "y2", "sourceBlock", "direction"};
  int64_t values[6] = {0, 0, 0, 0, 0, directionRight};
  unsigned seen = 0;
  const bool read = members(in, [&](const char* key, std::size_t length) {
    for (unsigned k = 0; k < 6; ++k) {
      if (keyIs(key, length, names[k])) return field(in, seen, 1u << k, values[k]);
    }
    return false;
  });
  if (!read || (seen & 15u) != 15u || values[5] < directionRight || values[5] > directionDown) {
    return false;
  }
  link.x1 = static_cast<int16_t>(values[0]);
  link.y1 = static_cast<int16_t>(values[1]);
  link.x2 = static_cast<int16_t>(values[2]);
  link.y2 = static_cast<int16_t>(values[3]);
  link.sourceBlock = static_cast<int16_t>(values[4]);
  link.direction = static_cast<uint8_t>(values[5]);
  return true;
}

bool inRange(int64_t value, int64_t low, int64_t high) { return value >= low && value <= high; }

}  // namespace

bool readPlainModelJson(const std::string& text, std::vector<BlockNode>& blocks,
                        std::vector<LinkSegment>& links) {
  Cursor in{text.data(), text.data() + text.size()};
  std::vector<BlockNode> newBlocks;
  std::vector<LinkSegment> newLinks;
  std::vector<float> params;  // of the block being read, copied once it is whole
  bool haveBlocks = false, haveLinks = false;
  const bool read = members(in, [&](const char* key, std::size_t length) {
    if (keyIs(key, length, "blocks") && !haveBlocks) {
      haveBlocks = true;
      return elements(in, [&] {
        RawBlock raw;
        if (!block(in, raw, params) || !(raw.seen & 1u)) return false;
        BlockNode node;
        node.params.assign(params.begin(), params.end());
        node.type = static_cast<int16_t>(raw.type);
        node.input1 = static_cast<int16_t>(raw.input1);
        node.input2 = static_cast<int16_t>(raw.input2);
        node.x = static_cast<int16_t>(raw.x);
        node.y = static_cast<int16_t>(raw.y);
        newBlocks.push_back(std::move(node));
        return true;
      });
    }
    if (keyIs(key, length, "links") && !haveLinks) {
      haveLinks = true;
      return elements(in, [&] {
        newLinks.emplace_back();
        return link(in, newLinks.back());
      });
    }
    return false;
  });
  in.skipSpace();
  if (!read || !haveBlocks || in.at != in.end) return false;
  const int64_t count = static_cast<int64_t>(newBlocks.size());
  if (count > wordMax || static_cast<int64_t>(newLinks.size()) > wordMax) return false;
  for (const BlockNode& node : newBlocks) {
    if (!inRange(node.type, 1, blockTypeCount) || !inRange(node.input1, 0, count) ||
        !inRange(node.input2, 0, count) || (node.input2 != 0 && !isTwoInputType(node.type))) {
      return false;
    }
  }
  for (const LinkSegment& segment : newLinks) {
    if (!inRange(segment.sourceBlock, 0, count)) return false;
  }
  blocks = std::move(newBlocks);
  links = std::move(newLinks);
  return true;
}

}  // namespace trox

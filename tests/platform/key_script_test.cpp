/*
 * Tests the script language that stands in for a person typing. Key names become BIOS keys, and
 * whole scripts become a flat list of key, wait and shot tokens, with quoted text expanded to one
 * key per character. Malformed scripts have to fail with a message.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"

namespace trox {
namespace {

TEST(KeyScript, NamesGiveBiosKeys) {
  struct Case {
    const char* name;
    uint8_t ch, scan;
  } cases[] = {
      {"F1", 0, 59},        {"F10", 0, 68},  {"Alt-F1", 0, 104}, {"Alt-F10", 0, 113},
      {"Up", 0, 72},        {"Down", 0, 80}, {"Left", 0, 75},    {"Right", 0, 77},
      {"Home", 0, 71},      {"End", 0, 79},  {"PgUp", 0, 73},    {"PgDn", 0, 81},
      {"Ins", 0, 82},       {"Del", 0, 83},  {"Esc", 27, 1},     {"Enter", 13, 28},
      {"Backspace", 8, 14},
  };
  for (const Case& c : cases) {
    BiosKey key;
    ASSERT_TRUE(scriptKeyByName(c.name, key)) << c.name;
    EXPECT_EQ(key.ch, c.ch) << c.name;
    // The scan code is compared only for extended keys, which have character 0; for Esc, Enter and
    // Backspace the character decides.
    if (c.ch == 0) {
      EXPECT_EQ(key.scan, c.scan) << c.name;
    }
  }
  BiosKey key;
  EXPECT_FALSE(scriptKeyByName("f1", key)) << "names are case-sensitive";
}

TEST(KeyScript, ParsesKeysTextWaitsAndShots) {
  std::vector<ScriptToken> tokens;
  std::string error;
  ASSERT_TRUE(parseKeyScript("F1 \"Да 1\" wait:250\n shot # a comment \"x\"\nEsc", tokens, error))
      << error;
  // F1, four typed characters, the wait, the shot and Esc make eight. The comment swallows the
  // quoted x but ends at the line break, so Esc still counts.
  ASSERT_EQ(tokens.size(), 8u);
  EXPECT_EQ(tokens[0].kind, ScriptTokenKind::key);
  EXPECT_EQ(tokens[0].key.scan, 59);
  // Quoted text arrives as UTF-8 and is typed as CP866, where Да is 0x84 0xA0.
  const uint8_t typed[] = {0x84, 0xA0, ' ', '1'};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tokens[1 + i].kind, ScriptTokenKind::key);
    EXPECT_EQ(tokens[1 + i].key.ch, typed[i]) << i;
  }
  EXPECT_EQ(tokens[5].kind, ScriptTokenKind::wait);
  EXPECT_EQ(tokens[5].waitMs, 250u);
  EXPECT_EQ(tokens[6].kind, ScriptTokenKind::shot);
  EXPECT_EQ(tokens[7].key.ch, 27);
}

TEST(KeyScript, QuotesAndBackslashesInsideStrings) {
  std::vector<ScriptToken> tokens;
  std::string error;
  // The raw literal holds a, an escaped quote, b and an escaped backslash, hence four keys.
  ASSERT_TRUE(parseKeyScript(R"("a\"b\\")", tokens, error)) << error;
  ASSERT_EQ(tokens.size(), 4u);
  EXPECT_EQ(tokens[1].key.ch, '"');
  EXPECT_EQ(tokens[2].key.ch, 'b');
  EXPECT_EQ(tokens[3].key.ch, '\\');
}

TEST(KeyScript, BadTokensAreReported) {
  // In turn: unknown name, missing number, trailing letter after the number, unclosed string, a
  // character CP866 lacks, and an unknown Alt key.
  for (const char* bad : {"F11", "wait:", "wait:12x", "\"open", "\"é\"", "Alt-F11"}) {
    std::vector<ScriptToken> tokens;
    std::string error;
    EXPECT_FALSE(parseKeyScript(bad, tokens, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
}  // namespace trox

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/bios_keys.h"
#include "platform/headless/headless_backend.h"

namespace trox {
namespace {

TEST(KeyScript, EveryNameOfTheBiosKeysIsAKey) {
  auto expectKey = [](const std::string& name, BiosKey want) {
    std::vector<ScriptToken> tokens;
    std::string error;
    ASSERT_TRUE(parseKeyScript(name, tokens, error)) << name << ": " << error;
    ASSERT_EQ(tokens.size(), 1u) << name;
    EXPECT_EQ(tokens[0].kind, ScriptTokenKind::key) << name;
    EXPECT_EQ(tokens[0].key.ch, want.ch) << name;
    EXPECT_EQ(tokens[0].key.scan, want.scan) << name;
  };
  for (const BiosKeyRow& row : biosKeys) {
    const std::string name(row.name);
    expectKey(name, biosKeyOf(row, KeyShift::none));
    if (row.shiftScan != 0) expectKey("Shift-" + name, biosKeyOf(row, KeyShift::shift));
    if (row.altScan != 0) expectKey("Alt-" + name, biosKeyOf(row, KeyShift::alt));
  }
}

TEST(KeyScript, ParsesKeysTextWaitsAndShots) {
  std::vector<ScriptToken> tokens;
  std::string error;
  ASSERT_TRUE(
      parseKeyScript("F1 \"Да 1\" wait:250\n shot # a comment \"x\"\nEsc close", tokens, error))
      << error;
  ASSERT_EQ(tokens.size(), 9u);
  EXPECT_EQ(tokens[0].kind, ScriptTokenKind::key);
  EXPECT_EQ(tokens[0].key.scan, 59);
  const uint8_t typed[] = {0x84, 0xA0, ' ', '1'};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tokens[1 + i].kind, ScriptTokenKind::key);
    EXPECT_EQ(tokens[1 + i].key.ch, typed[i]) << i;
  }
  EXPECT_EQ(tokens[5].kind, ScriptTokenKind::wait);
  EXPECT_EQ(tokens[5].waitMs, 250u);
  EXPECT_EQ(tokens[6].kind, ScriptTokenKind::shot);
  EXPECT_EQ(tokens[7].key.ch, 27);
  EXPECT_EQ(tokens[8].kind, ScriptTokenKind::close);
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
  for (const char* bad :
       {"F11", "f1", "wait:", "wait:12x", "\"open", "\"é\"", "Alt-F11", "Alt-Up", "Shift-Alt-F1"}) {
    std::vector<ScriptToken> tokens;
    std::string error;
    EXPECT_FALSE(parseKeyScript(bad, tokens, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
}  // namespace trox

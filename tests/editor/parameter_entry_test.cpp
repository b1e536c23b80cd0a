// The parameter entry on the text screen: the list form, its checks and message boxes, the
// placement check and the two-stage entry of transfer functions and tables.
#include "editor/parameter_entry.h"

#include "editor_test_support.h"
#include "platform/console.h"
#include "session/program_engine.h"

namespace trox {
namespace {

class ParameterEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startEditorForTest();
    enterTextScreen();
  }
  void TearDown() override { leaveTextScreen(); }

  // Runs the entry with the keys; the parameters it produced or kept.
  bool entry(int type, std::vector<float>& params, bool existing, const std::string& keys) {
    bool changed = false;
    EXPECT_TRUE(withKeys(keys, [&] { changed = parameterEntry(type, params, existing); }))
        << "the entry waited for more keys: " << keys;
    return changed;
  }
  static std::string row(int r, int c1, int c2) {
    std::string text;
    for (int c = c1; c <= c2; ++c) text += char(consoleCell(0, c, r).ch);
    return text;
  }
  static bool current(int col, int r) { return consoleCell(0, col, r).attr == 0x0E; }
};

TEST_F(ParameterEntryTest, NewBlockTakesTheLibraryDefaultsOnEnter) {
  std::vector<float> params;
  EXPECT_TRUE(entry(3, params, false, "Enter"));
  EXPECT_EQ(params, (std::vector<float>{1, 1, 0}));
}

TEST_F(ParameterEntryTest, TypedValuesReplaceFieldsAndPointsAreCompleted) {
  std::vector<float> params;
  EXPECT_TRUE(entry(3, params, false, "\".5\" Down \"5.\" Down \"-2e1\" Enter"));
  EXPECT_EQ(params, (std::vector<float>{0.5f, 5, -20}));
}

TEST_F(ParameterEntryTest, NotANumberKeepsTheOldValueAndAbandonsTheAccept) {
  std::vector<float> params = {2, 3, 4};
  // "1e" is no number: the box waits (x), the accept is abandoned; Esc then cancels.
  EXPECT_FALSE(entry(3, params, true, "\"1e\" Enter \"x\" Esc"));
  EXPECT_EQ(params, (std::vector<float>{2, 3, 4}));
  std::vector<float> again = {2, 3, 4};
  EXPECT_TRUE(entry(3, again, true, "\"1e\" Enter \"x\" Enter"));
  EXPECT_EQ(again, (std::vector<float>{2, 3, 4}));
}

TEST_F(ParameterEntryTest, FailedCheckNamesTheFieldAndStays) {
  std::vector<float> params = {1, 1, 0};
  // T = 0: the box of record 31 takes "x"; field 2 is current again, 7 makes it valid.
  EXPECT_TRUE(entry(3, params, true, "Down \"0\" Enter \"x\" \"7\" Enter"));
  EXPECT_EQ(params, (std::vector<float>{1, 7, 0}));
}

TEST_F(ParameterEntryTest, TransferFunctionTwoStageEntry) {
  std::vector<float> params;
  // Sizes m = 2, n = 3; the table starts at K; Enter with a0 = 0 shows records 34 to 36 and
  // makes a0 current, where 1 is typed.
  EXPECT_TRUE(entry(1, params, false, "\"2\" Down \"3\" Enter \"3\" Enter \"x\" \"1\" Enter"));
  ASSERT_EQ(params.size(), 13u);
  EXPECT_FLOAT_EQ(params[0], 2.0f);
  EXPECT_FLOAT_EQ(params[1], 3.0f);  // K
  EXPECT_FLOAT_EQ(params[5], 1.0f);  // a0 after b0..b2
  for (int i : {2, 3, 4, 6, 7, 8, 9, 10, 11, 12}) EXPECT_FLOAT_EQ(params[i], 0.0f) << i;
}

TEST_F(ParameterEntryTest, TransferFunctionTableShowsItsCells) {
  std::vector<float> params;
  pressKeys("\"2\" Down \"3\" Enter");
  try {
    parameterEntry(1, params, false);
  } catch (const ProgramEnd&) {
  }
  EXPECT_EQ(row(2, 3, 6), "K = ");
  EXPECT_EQ(row(3, 3, 6), "b0= ");
  EXPECT_EQ(row(5, 3, 6), "b2= ");
  EXPECT_EQ(row(6, 3, 6), "    ");
  EXPECT_EQ(row(6, 28, 31), "a3= ");
  EXPECT_EQ(row(3, 53, 56), "    ");  // no Y0
  EXPECT_EQ(row(4, 53, 56), "Y1= ");
  EXPECT_EQ(row(6, 53, 56), "Y3= ");
  EXPECT_TRUE(current(7, 2));  // K is the first current cell
}

TEST_F(ParameterEntryTest, ExistingTransferFunctionKeepsCoefficientsUnlessSizesChange) {
  std::vector<float> params = {1, 2, 3, 4, 5, 6, 7, 8};  // m = 1, n = 1: 1 + 2 + 5 = 8
  EXPECT_TRUE(entry(1, params, true, "Enter Enter"));
  EXPECT_EQ(params, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
  // n = 2 instead: K becomes 1 and every coefficient 0, so a0 = 0 is refused first.
  EXPECT_TRUE(entry(1, params, true, "Down \"2\" Enter Enter \"x\" \"4\" Enter"));
  EXPECT_EQ(params, (std::vector<float>{1, 1, 0, 0, 4, 0, 0, 0, 0, 0}));
}

TEST_F(ParameterEntryTest, EscInTheTableLeavesTheBlockUnchanged) {
  std::vector<float> params = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_FALSE(entry(1, params, true, "Enter \"9\" Down Esc"));
  EXPECT_EQ(params, (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(ParameterEntryTest, DegreeChecksOfTheFirstStage) {
  struct Case {
    const char* keys;
    bool changed;
  };
  const Case cases[] = {
      {"Down \"0\" Enter \"x\" Esc", false},        // n < 1
      {"Down \"21\" Enter \"x\" Esc", false},       // n > 20
      {"\"3\" Down \"2\" Enter \"x\" Esc", false},  // m > n
  };
  for (const Case& c : cases) {
    std::vector<float> params;
    EXPECT_EQ(entry(1, params, false, c.keys), c.changed) << c.keys;
    EXPECT_TRUE(params.empty()) << c.keys;
  }
}

TEST_F(ParameterEntryTest, TableBlockAcceptsEqualXAndRefusesDecreasingX) {
  std::vector<float> params;
  // 3 points: x = 0, 1, 1 and y = 5, 6, 7.
  EXPECT_TRUE(
      entry(52, params, false, "Enter Down \"1\" Down \"1\" Right \"7\" Up \"6\" Up \"5\" Enter"));
  EXPECT_EQ(params, (std::vector<float>{0, 1, 1, 5, 6, 7}));
  std::vector<float> bad;
  // x = 0, 2, 1: refused, x3 becomes current and takes 3.
  EXPECT_TRUE(entry(52, bad, false, "Enter Down \"2\" Down \"1\" Enter \"x\" \"3\" Enter"));
  EXPECT_EQ(bad, (std::vector<float>{0, 2, 3, 0, 0, 0}));
}

TEST_F(ParameterEntryTest, TablePointsAreLimitedToTwenty) {
  std::vector<float> params;
  EXPECT_FALSE(entry(52, params, false, "\"21\" Enter \"x\" Esc"));
  EXPECT_TRUE(entry(52, params, false, "\"20\" Enter Enter"));
  EXPECT_EQ(params.size(), 40u);
}

TEST_F(ParameterEntryTest, SourceBlockCannotEndALine) {
  pen.penSource = 1;
  pen.penDirection = directionRight;
  std::vector<float> params;
  EXPECT_FALSE(entry(13, params, false, "\"5\" \"x\""));  // refused at the first typed key
  EXPECT_FALSE(entry(13, params, false, "Enter \"x\""));  // and on Enter
  pen.penDirection = directionDown;
  EXPECT_FALSE(entry(3, params, false, "Enter \"x\""));  // not on a vertical line
  pen.penSource = 0;
  EXPECT_TRUE(entry(3, params, false, "Enter"));  // without a source: placed right
  EXPECT_EQ(pen.penDirection, directionRight);
}

TEST_F(ParameterEntryTest, MemoryBlocksGetTheirFixedValue) {
  std::vector<float> params;
  EXPECT_TRUE(entry(40, params, false, "\"5\" Enter"));
  EXPECT_EQ(params, (std::vector<float>{1.0e38f}));
  EXPECT_TRUE(entry(41, params, false, "Enter"));
  EXPECT_EQ(params, (std::vector<float>{-1.0e38f}));
}

TEST_F(ParameterEntryTest, TypingStopsAContinuedRun) {
  programEngine().runState.runStarted = true;
  std::vector<float> params = {1, 1, 0};
  EXPECT_TRUE(entry(3, params, true, "\"2\" Enter"));
  EXPECT_FALSE(programEngine().runState.runStarted);
}

}  // namespace
}  // namespace trox

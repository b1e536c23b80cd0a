#include "freq/tf_labels.h"

#include <gtest/gtest.h>

#include <string>

#include "freq_fixture.h"
#include "session/program_engine.h"

namespace trox {
namespace {

std::string text(TfLabel label) { return std::string{label.letter, label.digit}; }

// The 24 letters come first with a blank, then with 0 to 9, which makes 24 * 11 = 264 names.
// Ordinal 36 is 24 + 12: the twelfth letter, N, with digit 0.
TEST(TfLabelName, LettersSkipLAndMThenDigitsFollow) {
  struct Case {
    int ordinal;
    const char* name;
  } cases[] = {
      {1, "A "},  {11, "K "}, {12, "N "}, {24, "Z "},  {25, "A0"},  {35, "K0"},
      {36, "N0"}, {48, "Z0"}, {49, "A1"}, {264, "Z9"}, {265, "  "}, {0, "  "},
  };
  for (const Case& c : cases) EXPECT_EQ(text(tfLabelName(c.ordinal)), c.name) << c.ordinal;
}

using TfLabelsTest = FreqTest;

TEST_F(TfLabelsTest, OnlyTransferFunctionBlocksAreNamed) {
  addBlock(3, {1, 1, 0});  // A
  addBlock(13, {1});       // source: none
  addBlock(11, {0});       // no transfer function: none
  addBlock(43, {2});       // B
  EXPECT_EQ(buildTfLabels(programEngine()), 2);
  ASSERT_EQ(programEngine().tfLabels.labels.size(), 4u);
  EXPECT_EQ(text(programEngine().tfLabels.labels[0]), "A ");
  EXPECT_EQ(text(programEngine().tfLabels.labels[1]), "  ");
  EXPECT_EQ(text(programEngine().tfLabels.labels[2]), "  ");
  EXPECT_EQ(text(programEngine().tfLabels.labels[3]), "B ");
  EXPECT_EQ(tfBlockByName(programEngine(), 'A', ' '), 1);
  EXPECT_EQ(tfBlockByName(programEngine(), 'B', ' '), 4);
  EXPECT_EQ(tfBlockByName(programEngine(), 'C', ' '), 0);
  EXPECT_EQ(tfBlockByName(programEngine(), ' ', ' '), 0);
  EXPECT_EQ(tfBlockByName(programEngine(), 'A', '0'), 0);
}

TEST_F(TfLabelsTest, TwentyFifthBlockIsA0AndFortyNinthA1) {
  addBlock(13, {1});
  for (int i = 0; i < 49; ++i) addBlock(2, {1, 0});
  EXPECT_EQ(buildTfLabels(programEngine()), 49);
  EXPECT_EQ(tfBlockByName(programEngine(), 'A', '0'), 1 + 25);
  EXPECT_EQ(tfBlockByName(programEngine(), 'Z', '0'), 1 + 48);
  EXPECT_EQ(tfBlockByName(programEngine(), 'A', '1'), 1 + 49);
}

TEST_F(TfLabelsTest, NamesRunOutInsteadOfRepeating) {
  for (int i = 0; i < 270; ++i) addBlock(43, {1});
  EXPECT_EQ(buildTfLabels(programEngine()), 264);
  EXPECT_EQ(text(programEngine().tfLabels.labels[263]), "Z9");
  EXPECT_EQ(text(programEngine().tfLabels.labels[264]), "  ");
  EXPECT_EQ(tfBlockByName(programEngine(), 'B', '0'), 26);  // one block only carries it
}

TEST_F(TfLabelsTest, EmptyModelAndReleaseLeaveNothingToFind) {
  EXPECT_EQ(buildTfLabels(programEngine()), 0);
  addBlock(2, {1, 0});
  buildTfLabels(programEngine());
  releaseTfLabels(programEngine());
  EXPECT_TRUE(programEngine().tfLabels.labels.empty());
  EXPECT_EQ(tfBlockByName(programEngine(), 'A', ' '), 0);
}

}  // namespace
}  // namespace trox

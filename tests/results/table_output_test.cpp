/*
 * Checks the text of result tables, from single rows and headers up to the whole file and the
 * printed page. Each fixture test starts from a reset state, fills the result store with short
 * known series and compares the text built from it, so spacing and line ends count.
 */
#include "results/table_output.h"

#include <gtest/gtest.h>

#include "results/results_test_support.h"
#include "ui/cp866_text.h"

namespace trox {
namespace {

class TableOutput : public ::testing::Test {
 protected:
  void SetUp() override { resetResultsForTest(); }
};

TEST_F(TableOutput, RowHoldsTimeAndValuesInTwelveCharacterFields) {
  fillResults({{0.0f, 1.5f, -0.0025f}, {2.0f, 123.456f, 0.0f}}, 0.0f, 0.5f);
  const int16_t one[] = {1};
  // A zero shows as " 0.0" padded to 12; a row of one column is 12 + 13 characters.
  EXPECT_EQ(tableRow(0, 1, one),
            " 0.0         "
            " 0.0        ");
  EXPECT_EQ(tableRow(1, 1, one).size(), 25u);
  const int16_t both[] = {2, 1};
  // Columns follow the order of the given block numbers, not the order in the store: block 2 comes
  // first here. Row 2 at interval 0.5 is time 1.
  EXPECT_EQ(tableRow(2, 2, both), " 1.000000000  0.0         -0.002500000");
}

TEST_F(TableOutput, RowOfFiveColumnsHasSeventySevenCharacters) {
  fillResults({{1}, {2}, {3}, {4}, {5}}, 0.0f, 1.0f);
  // 12 characters for the time and 13 for each of five columns make 77.
  const int16_t columns[] = {1, 2, 3, 4, 5};
  // With the two leading blanks of a printed line: 79 characters.
  EXPECT_EQ(tableRow(0, 5, columns).size(), 77u);
}

TEST_F(TableOutput, HeaderNumbersEveryColumn) {
  EXPECT_EQ(tableHeader(1), "        t            1 ");
  EXPECT_EQ(tableHeader(3), "        t            1            2            3 ");
}

TEST_F(TableOutput, FileHasHeaderBlankLineEveryRowAndAFormFeed) {
  fillResults({{0.0f, 1.0f, 2.0f}}, 0.0f, 0.5f);
  const int16_t one[] = {1};
  const std::string expected =
      "        t            1 \r\n"
      " \r\n"
      "   0.0          0.0        \r\n"
      "   0.500000000  1.000000000\r\n"
      "   1.000000000  2.000000000\r\n"
      "\f";
  EXPECT_EQ(tableFileText(1, one), expected);
}

TEST_F(TableOutput, PageCountRoundsUp) {
  struct Case {
    int rows, pages;
  } cases[] = {{1, 1}, {52, 1}, {53, 2}, {104, 2}, {105, 3}};
  for (const Case& c : cases) EXPECT_EQ(printedPageCount(c.rows), c.pages) << c.rows;
}

TEST_F(TableOutput, PrintedPageHasDatedHeadingAndAtMostFiftyTwoRows) {
  std::vector<float> values(53);
  // Value and time both equal the row index, so a printed line shows which row it came from.
  for (int i = 0; i < 53; ++i) values[std::size_t(i)] = float(i);
  fillResults({values}, 0.0f, 1.0f);
  const int16_t one[] = {1};
  // The last field is the day of the week, with 0 for Sunday and 1 for Monday.
  const Date sunday{2026, 12, 20, 0};
  const std::string first = printedPage(1, 0, 1, one, sunday);
  const std::string heading =
      cp866("     20-Дек-2026, воскресенье                        T R O X :  1 стр.");
  ASSERT_EQ(first.substr(0, heading.size() + 2), heading + "\r\n");
  const std::string afterHeading = first.substr(heading.size() + 2);
  const std::string top = " \r\n \r\n \r\n        t            1 \r\n \r\n";
  EXPECT_EQ(afterHeading.substr(0, top.size()), top);
  int rowLines = 0;
  // Rows and the column header start with at least two blanks, while the blank lines hold only one
  // and are not counted.
  for (std::size_t at = 0; (at = afterHeading.find("\r\n  ", at)) != std::string::npos; ++at)
    ++rowLines;
  EXPECT_EQ(rowLines, 52 + 1);  // and the header line
  EXPECT_EQ(first.back(), '\f');
  // The second page starts at row index 52, the only one left of 53, and a one-digit day is padded
  // with a blank.
  const std::string second = printedPage(2, 52, 1, one, Date{2026, 1, 5, 1});
  EXPECT_NE(second.find(cp866(" 5-Янв-2026, понедельник")), std::string::npos);
  EXPECT_NE(second.find("\r\n   52.00000000  52.00000000\r\n\f"), std::string::npos);
}

}  // namespace
}  // namespace trox

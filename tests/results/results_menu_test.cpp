/*
 * Checks how a typed graph length is read and how a key moves the first row shown of a table,
 * using case tables of plain values and no shared state.
 */
#include "results/results_menu.h"

#include <gtest/gtest.h>

#include "model/key_code.h"

namespace trox {
namespace {

TEST(ResultsMenu, GraphLengthBelowTwoOrNotANumberIsRefused) {
  struct Case {
    const char* text;
    bool ok;
    // 1000 is accepted and comes back as 500: too long a graph is shortened, not refused.
    int length;
  } cases[] = {{"100", true, 100}, {"1000", true, 500}, {"2", true, 2},   {"1", false, 0},
               {"0", false, 0},    {"-5", false, 0},    {"1x", false, 0}, {"", false, 0}};
  for (const Case& c : cases) {
    int length = -1;
    EXPECT_EQ(parseGraphLength(c.text, length), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(length, c.length) << c.text;
    }
  }
}

TEST(ResultsMenu, TablePagesOfAHundredRows) {
  struct Case {
    // Pages start at 1, 21, 41 and so on; Esc and F3 give 0, which is no row number.
    int first, key, next;
  } cases[] = {
      {1, keyPgDn, 21},   {61, keyPgDn, 81}, {81, keyPgDn, 81}, {81, keyEnter, 81},
      {41, keyEnter, 61}, {81, keyHome, 1},  {1, keyEnd, 81},   {11, keyPgUp, 1},
      {81, keyPgUp, 61},  {21, keyEsc, 0},   {21, keyF3, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tablePageAfterKey(c.first, c.key, 100), c.next) << c.first << " " << c.key;
  // Twenty rows still fit the page at 1; the twenty-first opens a page at 21.
  EXPECT_EQ(tablePageAfterKey(1, keyEnd, 7), 1);
  EXPECT_EQ(tablePageAfterKey(1, keyPgDn, 20), 1);
  EXPECT_EQ(tablePageAfterKey(1, keyPgDn, 21), 21);
}

}  // namespace
}  // namespace trox

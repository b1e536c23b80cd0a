#include "ui/file_name_entry.h"

#include <gtest/gtest.h>

#include "ui/cp866_text.h"
#include "ui/framed_window.h"
#include "ui_test_support.h"

namespace trox {
namespace {

TEST(FileNameCompletion, AddsTrxWithoutAPointAndCapitalisesLatinLetters) {
  struct Case {
    const char* typed;
    const char* completed;
  };
  // A point anywhere in these names keeps .TRX from being added, even with nothing after it, and
  // an empty name stays empty.
  const Case cases[] = {
      {"plant", "PLANT.TRX"},   {"a.dat", "A.DAT"}, {".", "."}, {"", ""},
      {"dir/m1", "DIR/M1.TRX"}, {"x.", "X."},
  };
  for (const Case& c : cases) EXPECT_EQ(completeFileName(c.typed), c.completed) << c.typed;
  EXPECT_EQ(completeFileName(cp866("модель")), cp866("модель") + ".TRX");
}

using FileNameEntry = ToolkitTest;

TEST_F(FileNameEntry, ReturnsTheCompletedNameAndLeavesTheBoxOpen) {
  std::string name;
  SavedImage saved;
  int16_t boxX = 0, boxY = 0;
  uint32_t size = 0;
  keys.check([] { EXPECT_EQ(pixelRow(170, 119, 121), ".##"); }).text("plant").press("Enter");
  ASSERT_TRUE(runsToEnd([&] { fileNameEntry(name, saved, boxX, boxY, size); }));
  EXPECT_EQ(name, "PLANT.TRX");
  EXPECT_EQ(boxX, 120);
  EXPECT_EQ(boxY, 170);
  EXPECT_EQ(size, imageSize(120, 170, 520, 191));
  EXPECT_TRUE(saved.exists());
  EXPECT_EQ(cellByte(290, 177), 'P') << "the completed name is shown";
  EXPECT_EQ(cellByte(290 + 8 * 6, 177), 'T');
  EXPECT_EQ(cellByte(130 + 8, 177), 'B') << "the prompt \" Введите ...\" (В looks like B)";
  closeFramedWindow(saved, boxX, boxY);
  EXPECT_EQ(litPixels(120, 170, 520, 191), 0);
}

TEST_F(FileNameEntry, F1ShowsTheHelpOnFileNamesAndEditsAgain) {
  installTestMessages({{170, "HELP"}, {914, "NAMES"}});
  std::string name;
  SavedImage saved;
  int16_t boxX = 0, boxY = 0;
  uint32_t size = 0;
  keys.press("F1")
      .check([] { EXPECT_EQ(cellByte(6, 26), 'N') << "records 914.. at the top-left corner"; })
      .key('x')
      .text("b.dat")
      .press("Enter");
  ASSERT_TRUE(runsToEnd([&] { fileNameEntry(name, saved, boxX, boxY, size); }));
  EXPECT_EQ(name, "B.DAT");
}

TEST_F(FileNameEntry, EscapeGivesNoNameWhateverWasTyped) {
  std::string name;
  SavedImage saved;
  int16_t boxX = 0, boxY = 0;
  uint32_t size = 0;
  keys.text("b.dat").press("Esc");
  ASSERT_TRUE(runsToEnd([&] { fileNameEntry(name, saved, boxX, boxY, size); }));
  EXPECT_EQ(name, "");
  closeFramedWindow(saved, boxX, boxY);
}

}  // namespace
}  // namespace trox

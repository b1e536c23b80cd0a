// The toolkit's dialogues on the real start-up and main screen, opened by the dialogue test
// program (a digit per dialogue) and run through the headless backend.
#include <gtest/gtest.h>

#include "e2e_support.h"

namespace trox {
namespace {

// Both corners are inclusive. The area reaches down to y = 114, below the bottom edge of a
// two-line box at 106, so leftovers just under the box count as well.
int boxPixels(const Shot& shot) { return shot.litCount(88, 72, 560, 114); }

// The expected counts are inclusive widths: 271 - 88 + 1 = 184 for the edge left of the title and
// 560 - 88 + 1 = 473 for the whole bottom edge. The title takes 13 characters of 8 by 8 pixels,
// and more than half of them lit means dark letters on a lit ground.
TEST(ErrorBox, FrameTitleLinesAndPromptOfCode5) {
  Session s = runScript(dialogueProgram(), readFile(scriptFile("error_box")));
  EXPECT_EQ(s.exitCode, 0);
  ASSERT_FALSE(s.shots.empty());
  const Shot& shot = s.last();
  EXPECT_EQ(shot.litCount(88, 72, 271, 72), 184) << "top edge up to the title";
  EXPECT_TRUE(shot.lit(560, 106));
  EXPECT_FALSE(shot.lit(560, 107)) << "two lines: bottom at 90 + 16";
  EXPECT_EQ(shot.litCount(88, 106, 560, 106), 473);
  EXPECT_GT(shot.litCount(272, 72, 375, 79), 13 * 8 * 8 / 2) << "the title is inverted";
  EXPECT_GT(shot.litCount(102, 80, 400, 95), 0) << "the two text lines";
  EXPECT_GT(shot.litCount(218, 98, 400, 105), 0) << "the prompt";
}

TEST(ErrorBox, PromptBlinksAndAKeyClosesTheBoxLeavingNoTrace) {
  Session s = runScript(dialogueProgram(), "Enter \"1\" shot wait:460 shot Enter");
  // The script asks for two shots, yet three arrive, since the session adds one of the final
  // screen. That last one is what shows the box gone.
  ASSERT_EQ(s.shots.size(), 3u);
  int normal = s.shots[0].litCount(218, 98, 393, 105);
  int inverted = s.shots[1].litCount(218, 98, 393, 105);
  // Inversion swaps lit and dark, so the two counts must add up to the whole prompt area of 176 by
  // 8 pixels, whichever phase was caught first.
  EXPECT_EQ(normal + inverted, 176 * 8) << "the prompt's pixels inverted";
  EXPECT_EQ(s.output, "error box closed\n");
  EXPECT_EQ(boxPixels(s.last()), 0);
}

TEST(ErrorBox, WithoutFreeMemoryTheBoxStillShowsAndLeavesNoTrace) {
  Session s = runScript(dialogueProgram(), "Enter \"1\" shot Enter", {"--memory", "1000"});
  ASSERT_EQ(s.shots.size(), 2u);
  EXPECT_GT(s.shots[0].litCount(88, 106, 560, 106), 400) << "the box's bottom edge";
  EXPECT_EQ(s.output, "error box closed\n");
  EXPECT_EQ(boxPixels(s.last()), 0);
}

TEST(ErrorBox, TextScreenWindowForANegativeCodeAndTheGraphicsComeBack) {
  Session s = runScript(dialogueProgram(), readFile(scriptFile("text_error")));
  ASSERT_FALSE(s.shots.empty());
  const Shot& shot = s.last();
  ASSERT_FALSE(shot.lines.empty()) << "text screen";
  EXPECT_EQ(shot.text(9, 11, 1), "╔");
  EXPECT_EQ(shot.text(13, 70, 1), "╝");
  EXPECT_NE(shot.text(10, 13, 10), std::string(10, ' ')) << "the code's first line";
  EXPECT_NE(shot.text(13, 28, 1), "═") << "the prompt on the bottom line";
  EXPECT_EQ(shot.cellBackground(12, 10), 0xAA0000u) << "white on red";

  // After its answer the window looks for more keys to throw away; a used-up script would end
  // the session right there, so a wait lets it close first.
  Session closed = runScript(dialogueProgram(), "Enter \"6\" Enter wait:100");
  EXPECT_EQ(closed.output, "text error closed\n");
  ASSERT_FALSE(closed.shots.empty());
  // The main screen of trox itself serves as the reference. The session gets a name of its own
  // because runScript would use this test's folder again and delete its files.
  Session main = runSession(troxProgram(), "Enter", "ErrorBox.MainScreenForComparison");
  ASSERT_FALSE(main.shots.empty());
  EXPECT_EQ(closed.last().rgb, main.last().rgb) << "the graphics screen as before";
}

TEST(ChoiceMenu, UpOnTheFirstItemHighlightsTheLast) {
  Session s = runScript(dialogueProgram(), readFile(scriptFile("choice_menu")));
  ASSERT_FALSE(s.shots.empty());
  const Shot& shot = s.last();
  // The disk menu box at (400, 120): five lines, the widest 23 characters.
  EXPECT_TRUE(shot.lit(400, 120));
  EXPECT_TRUE(shot.lit(616, 180));
  EXPECT_FALSE(shot.lit(617, 180));
  // Each bar is 205 by 8 pixels. A highlighted line is lit except for its letters, so it passes
  // half of the 1640 pixels, while a normal line stays below half.
  int lastBar = shot.litCount(406, 162, 610, 169), firstBar = shot.litCount(406, 154, 610, 161);
  EXPECT_GT(lastBar, 205 * 8 / 2) << "line 5 highlighted";
  EXPECT_LT(firstBar, 205 * 8 / 2) << "line 4 normal";
}

TEST(ChoiceMenu, ResultsOfEnterF1AndEsc) {
  struct Case {
    const char* keys;
    const char* output;
  };
  const Case cases[] = {
      {"Up Enter", "choice 2 current 2\n"},
      {"Down Down Enter", "choice 1 current 1\n"},
      {"Down F1", "choice -2 current 2\n"},
      {"Esc", "choice 0 current 1\n"},
  };
  for (const Case& c : cases) {
    Session s = runSession(dialogueProgram(), std::string("Enter \"2\" ") + c.keys,
                           std::string("ChoiceMenu.") + c.keys);
    EXPECT_EQ(s.output, c.output) << c.keys;
  }
}

TEST(InfoBox, HelpOnFileNamesAtTheCornerUntilAKey) {
  Session s = runScript(dialogueProgram(), readFile(scriptFile("info_box")));
  ASSERT_FALSE(s.shots.empty());
  const Shot& shot = s.last();
  EXPECT_TRUE(shot.lit(0, 0));
  EXPECT_TRUE(shot.lit(6, 22)) << "the rule under the title";
  // Eight lines of 8 pixels starting at y = 26 end at y = 89; the -1 is there because litCount
  // includes its last row.
  EXPECT_GT(shot.litCount(6, 26, 300, 26 + 8 * 8 - 1), 0) << "eight records";

  Session keyed = runScript(dialogueProgram(), "Enter \"3\" \"q\"");
  // 113 is the character code of q, the key that closed the box.
  EXPECT_EQ(keyed.output, "info box key 113\n");
}

TEST(LineEditor, TheFifthCharacterOfFourGivesError29) {
  Session s = runScript(dialogueProgram(), readFile(scriptFile("line_editor_limit")));
  ASSERT_FALSE(s.shots.empty());
  const Shot& shot = s.last();
  // Each text line adds 8 pixels to the height: the bottom lies at 98 for one line and at 106 for
  // the two lines of error 5.
  EXPECT_TRUE(shot.lit(560, 98)) << "error 29 has one line: bottom at 98";
  EXPECT_FALSE(shot.lit(560, 99));
  EXPECT_TRUE(shot.lit(160, 150)) << "the editor's window stays under the box";

  // The first Enter answers the error box and the second ends the editor. The refused 5 leaves the
  // four characters before it untouched.
  Session typed = runScript(dialogueProgram(), "Enter \"4\" \"12345\" Enter Enter");
  EXPECT_EQ(typed.output, "line \"1234\" key 31\n");
  Session empty = runScript(dialogueProgram(), "Enter \"4\" Esc");
  EXPECT_EQ(empty.output, "line \"\" key 30\n");
}

TEST(FileNameEntry, NameInCapitalsWithTheDefaultExtension) {
  Session s = runScript(dialogueProgram(), readFile(scriptFile("file_name_entry")));
  ASSERT_FALSE(s.shots.empty());
  const Shot& shot = s.last();
  EXPECT_EQ(shot.litCount(120, 170, 520, 170), 401) << "the box's top edge";
  EXPECT_GT(shot.litCount(290, 177, 337, 184), 0) << "the typed name";

  struct Case {
    const char* typed;
    const char* output;
  };
  const Case cases[] = {
      {"\"kontur\" Enter", "file name \"KONTUR.TRX\"\n"}, {"\"a.dat\" Esc", "file name \"\"\n"},
      {"\"a.dat\" Down", "file name \"A.DAT\"\n"},        {"\".\" Enter", "file name \".\"\n"},
      {"F1 \"x\" \"b\" Up", "file name \"B.TRX\"\n"},
  };
  for (const Case& c : cases) {
    Session named = runSession(dialogueProgram(), std::string("Enter \"5\" ") + c.typed,
                               std::string("FileNameEntry.") + c.typed);
    EXPECT_EQ(named.output, c.output) << c.typed;
  }
}

TEST(FileNameEntry, F1ShowsTheHelpOnFileNames) {
  // The script ends while the help is still open, so the final shot shows both boxes.
  Session s = runScript(dialogueProgram(), "Enter \"5\" F1");
  ASSERT_FALSE(s.shots.empty());
  EXPECT_TRUE(s.last().lit(0, 0)) << "the help box at the corner";
  EXPECT_TRUE(s.last().lit(120, 170)) << "over the entry box";
}

}  // namespace
}  // namespace trox

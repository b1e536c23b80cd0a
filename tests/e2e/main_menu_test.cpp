// The main screen of the real trox and the main menu's keys.
#include <gtest/gtest.h>

#include "e2e_support.h"

namespace trox {
namespace {

void expectMainScreen(const Shot& shot) {
  ASSERT_TRUE(shot.lines.empty()) << shot.pngPath << " is not the graphics screen";
  ASSERT_EQ(shot.width, 640);
  ASSERT_EQ(shot.height, 200);
  // Menu bar: the key names F1..F9 and ESC inverted, the command names normal.
  for (int i = 0; i < 9; ++i) {
    int x = i * 64;
    EXPECT_GT(shot.litCount(x, 0, x + 15, 8), 16 * 9 / 2) << "F" << i + 1 << " inverted";
    EXPECT_LT(shot.litCount(x + 16, 0, x + 63, 8), 48 * 9 / 2) << "item " << i + 1 << " normal";
  }
  EXPECT_GT(shot.litCount(568, 0, 591, 8), 24 * 9 / 2) << "ESC inverted";
  // The frame and the palette panel.
  for (int y : {10, 148, 150, 199})
    EXPECT_EQ(shot.litCount(1, y, 639, y), 639) << "line at y " << y;
  for (int x : {1, 639}) EXPECT_EQ(shot.litCount(x, 10, x, 147), 138) << "edge at x " << x;
  EXPECT_GT(shot.litCount(3, 153, 637, 175), 500) << "palette row 1";
  EXPECT_GT(shot.litCount(3, 176, 637, 198), 500) << "palette row 2";
  // The diagram window is empty but for the cursor at (63, 33).
  int cursor = shot.litCount(55, 28, 72, 38);
  EXPECT_GT(cursor, 0);
  EXPECT_EQ(shot.litCount(2, 11, 638, 147), cursor);
}

TEST(MainScreen, MenuBarFrameAndPaletteWithTheCursor) {
  Session s = runScript(troxProgram(), readFile(scriptFile("main_screen")));
  EXPECT_EQ(s.exitCode, 0);
  ASSERT_FALSE(s.shots.empty());
  expectMainScreen(s.last());
}

TEST(MainScreen, CursorBlinks200MsOnAnd200MsOff) {
  Session s = runScript(troxProgram(), "Enter shot wait:300 shot wait:200 shot");
  ASSERT_GE(s.shots.size(), 3u);
  int on = s.shots[0].litCount(55, 28, 72, 38);
  EXPECT_GT(on, 0);
  EXPECT_EQ(s.shots[1].litCount(55, 28, 72, 38), 0) << "dark phase";
  EXPECT_EQ(s.shots[2].litCount(55, 28, 72, 38), on);
}

TEST(MainMenu, EscOnAnEmptyModelEndsTheProgram) {
  Session s = runScript(troxProgram(), "Enter Esc F1 shot");
  EXPECT_EQ(s.exitCode, 0);
  EXPECT_EQ(s.shots.size(), 1u) << "the session stops at Esc, not at the end of the script";
}

TEST(MainMenu, KeysWithoutACommandLeaveTheScreenAsItIs) {
  Session s = runScript(troxProgram(), "Enter F10 Alt-F1 Alt-F5 Alt-F10 \"q\" \"z\"");
  EXPECT_EQ(s.exitCode, 0);
  ASSERT_FALSE(s.shots.empty());
  expectMainScreen(s.last());
}

TEST(MainMenu, DelSwitchesTheSoundOffAndOn) {
  struct Case {
    const char* keys;
    bool sounds;
  };
  // The error box of the dialogue program sounds its alarm when the sound is on.
  const Case cases[] = {
      {"Enter \"1\" Enter", true},
      {"Enter Del \"1\" Enter", false},
      {"Enter Del Del \"1\" Enter", true},
      {"Enter Del Ins \"1\" Enter", true},
  };
  for (const Case& c : cases) {
    Session s = runSession(dialogueProgram(), c.keys, std::string("MainMenu.Del.") + c.keys,
                           {"--sound-log", "sound.log"});
    std::string log = readFile(s.folder + "/sound.log");
    EXPECT_EQ(log.find(" 800\n") != std::string::npos, c.sounds) << c.keys << ": " << log;
  }
}

}  // namespace
}  // namespace trox

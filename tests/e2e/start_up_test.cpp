// The start-up of the real trox: start screen, display setup, the way on, missing data files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "version.h"

namespace trox {
namespace {

namespace fs = std::filesystem;

// Runs trox with key scripts and checks the start screen, the display setup behind F1 and the
// stops caused by a missing or short data file. expectStartScreen holds the layout shared by the
// tests that end on that screen. A session adds a shot of its final screen, so scripts without
// "shot" still have a last one to check. The data file tests run a copy of the program in a
// temporary folder, where files can be left out or cut without touching the installed ones.
constexpr uint32_t blue = 0x0000AA, black = 0;

// Adds `delta` to one byte of a file.
void patchByte(const fs::path& path, std::streamoff at, int delta) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekg(at);
  const int value = file.get();
  file.seekp(at);
  file.put(char(value + delta));
}

// The start screen as it reads with the display code page 0 (readable), or after another code
// page was chosen: then the frames, the banner and the Russian texts are recoded, and only the
// hint line (recoded with each table in turn) and ASCII stay the same.
void expectStartScreen(const Shot& shot, bool readable) {
  // A failed ASSERT here leaves only this helper; the calling test goes on with its own checks.
  ASSERT_FALSE(shot.lines.empty()) << shot.pngPath << " is not the text screen";
  EXPECT_EQ(shot.text(25, 2, 16), "F1-перекодировка") << "variant 0 of the hint";
  // "Версия " takes 7 cells from column 34, so the ASCII version number starts at column 41. It is
  // checked before the branch because it reads the same under either code page, unlike the word
  // before it.
  EXPECT_EQ(shot.text(15, 41, 4), "4.2s");
  EXPECT_NE(shot.text(4, 19, 1), " ") << "the first line of records 3 to 8";
  if (!readable) {
    EXPECT_NE(shot.text(15, 34, 11), "Версия 4.2s");
    EXPECT_NE(shot.text(1, 1, 1), "╔");
    return;
  }
  const char* banner[] = {
      "▓▓▓▓▓▓▓  ▓▓▓▓▓▓    ▓▓▓▓▓   ▓▓   ▓▓", "  ▓▓▓    ▓▓   ▓▓  ▓▓   ▓▓   ▓▓ ▓▓ ",
      "  ▓▓▓    ▓▓   ▓▓  ▓▓   ▓▓    ▓▓▓  ", "  ▓▓▓    ▓▓▓▓▓▓   ▓▓   ▓▓    ▓▓▓  ",
      "  ▓▓▓    ▓▓  ▓▓   ▓▓   ▓▓   ▓▓ ▓▓ ", "  ▓▓▓    ▓▓   ▓▓   ▓▓▓▓▓   ▓▓   ▓▓",
  };
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(shot.text(8 + i, 24, 34), banner[i]) << "banner line " << i << " in " << shot.pngPath;
  EXPECT_EQ(shot.text(1, 1, 1), "╔");
  EXPECT_EQ(shot.text(22, 80, 1), "╝");
  EXPECT_EQ(shot.text(2, 10, 1), "╔");
  EXPECT_EQ(shot.text(15, 34, 11), "Версия 4.2s");
  EXPECT_EQ(shot.text(16, 27, 25), "(32-разрядная арифметика)");
  EXPECT_EQ(shot.text(20, 29, 22), " Нажмите клавишу  ◄─┘ ");
}

TEST(StartScreen, ShowsTheBannerTheVersionAndTheRecodingHint) {
  Session s = runScript(troxProgram(), readFile(scriptFile("start_screen")));
  EXPECT_EQ(s.exitCode, 0);
  ASSERT_FALSE(s.shots.empty());
  expectStartScreen(s.last(), true);
  EXPECT_EQ(s.last().cellBackground(12, 3), blue) << "the inner box is blue";
}

TEST(StartScreen, EscEndsTheProgramWithoutStartingGraphics) {
  // F1 and Enter would lead away from the start screen if the program were still running. One shot
  // showing the start screen therefore proves that Esc ended the session at once.
  Session s = runScript(troxProgram(), "Esc F1 Enter");
  EXPECT_EQ(s.exitCode, 0);
  ASSERT_EQ(s.shots.size(), 1u);
  expectStartScreen(s.last(), true);
}

TEST(StartScreen, AnyOtherKeyGoesOnToTheGraphicsScreen) {
  Session s = runScript(troxProgram(), "\"x\"");
  EXPECT_EQ(s.exitCode, 0);
  ASSERT_FALSE(s.shots.empty());
  EXPECT_TRUE(s.last().lines.empty()) << "graphics";
  EXPECT_EQ(s.last().height, 200);
}

TEST(DisplaySetup, ShowsEachQuestionInTheCodesOfOneCharacterSet) {
  Session s = runScript(troxProgram(), readFile(scriptFile("display_setup")));
  EXPECT_EQ(s.exitCode, 0);
  ASSERT_FALSE(s.shots.empty());
  const Shot& shot = s.last();
  ASSERT_FALSE(shot.lines.empty());
  EXPECT_EQ(shot.text(8, 11, 39), "Настройка на кодировку знакогенератора:");
  EXPECT_EQ(shot.text(9, 11, 58), "     если Вы легко можете прочитать эту строку, нажмите F1");
  // The question is repeated every 3 rows: variant 1 has its text on row 11 and its key on row 12.
  // The Russian text must read differently from variant 0, while the ASCII key name stays legible:
  // F2 for k = 1, up to F4 for k = 3.
  for (int k = 1; k <= 3; ++k) {
    EXPECT_NE(shot.text(8 + 3 * k, 11, 39), shot.text(8, 11, 39)) << "variant " << k;
    EXPECT_EQ(shot.text(9 + 3 * k, 67, 2), "F" + std::to_string(k + 1)) << "variant " << k;
  }
}

TEST(DisplaySetup, F3AndNoSelectTheMainCodePageAndTheMonochromeMapping) {
  // F1 opens the setup, F3 chooses the character set and "n" answers the colour question. The
  // Enter belongs to that answer: on the start screen it would have gone on to graphics, and the
  // last shot would have no text.
  Session s = runScript(troxProgram(), "F1 F3 \"n\" Enter");
  ASSERT_FALSE(s.shots.empty());
  const Shot& shot = s.last();
  expectStartScreen(shot, false);
  EXPECT_EQ(shot.cellBackground(12, 3), black) << "yellow on blue shows white on black";
}

TEST(DisplaySetup, EscKeepsBothSettingsAndTheStartScreenComesAgain) {
  Session s = runScript(troxProgram(), "F1 Esc");
  ASSERT_FALSE(s.shots.empty());
  expectStartScreen(s.last(), true);
  EXPECT_EQ(s.last().cellBackground(12, 3), blue);
}

TEST(DisplaySetup, ColourAnswerOtherThanNoKeepsColours) {
  // The second F1 is an answer, not another request for the setup: it picks variant 0, so the
  // start screen must stay readable.
  Session s = runScript(troxProgram(), "F1 F1 \"y\" Enter");
  ASSERT_FALSE(s.shots.empty());
  expectStartScreen(s.last(), true);
  EXPECT_EQ(s.last().cellBackground(12, 3), blue);
}

TEST(StartUp, AMissingDataFileOrAFolderInItsPlaceIsNamedAndEndsTheProgram) {
  struct Case {
    const char* missing;
    const char* message;
  };
  const Case cases[] = {
      {"trox.pic", "TROX.PIC ??"},
      {"trox.hlp", "TROX.HLP ??"},
      {"trox.blc", "TROX-x.BLC ??"},
  };
  fs::path installed = fs::path(troxProgram()).parent_path();
  for (const Case& c : cases) {
    for (bool folder : {false, true}) {
      const std::string label = std::string(folder ? "folder-" : "missing-") + c.missing;
      fs::path dir = fs::path(testFolder()) / ("trox-" + label);
      fs::remove_all(dir);
      fs::create_directories(dir);
      fs::copy_file(troxProgram(), dir / "trox");
      for (const char* file : {"trox.pic", "trox.hlp", "trox.blc"})
        if (std::string(file) != c.missing) fs::copy_file(installed / file, dir / file);
      if (folder) fs::create_directory(dir / c.missing);
      // The session runs in a folder of its own: the copy finds the files only beside itself.
      Session s = runSession((dir / "trox").string(), "Enter Enter", label);
      EXPECT_EQ(s.exitCode, 1) << label;
      ASSERT_FALSE(s.shots.empty()) << label;
      std::string message = c.message;
      EXPECT_EQ(s.last().text(1, 1, 20), message + std::string(20 - message.size(), ' '))
          << label;
      EXPECT_EQ(s.last().text(2, 1, 10), std::string(10, ' ')) << "no start screen: " << label;
    }
  }
}

TEST(StartUp, AShortOrCorruptedPictureFileStopsWithAnInputOutputError) {
  struct Case {
    const char* fault;
    void (*spoil)(const fs::path& pic);
  };
  const Case cases[] = {
      {"short", [](const fs::path& pic) { fs::resize_file(pic, 96 * 128); }},
      {"size-of-type-1", [](const fs::path& pic) { patchByte(pic, 95 * 128, 3); }},
      {"header-of-type-1", [](const fs::path& pic) { patchByte(pic, 29 * 128 + 2, 3); }},
      {"header-of-glyph-1", [](const fs::path& pic) { patchByte(pic, 0, 3); }},
  };
  fs::path installed = fs::path(troxProgram()).parent_path();
  for (const Case& c : cases) {
    fs::path dir = fs::path(testFolder()) / (std::string("trox-pic-") + c.fault);
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(troxProgram(), dir / "trox");
    for (const char* file : {"trox.pic", "trox.hlp", "trox.blc"})
      fs::copy_file(installed / file, dir / file);
    c.spoil(dir / "trox.pic");
    Session s = runSession((dir / "trox").string(), "Enter Enter", std::string("pic-") + c.fault);
    EXPECT_EQ(s.exitCode, 1) << c.fault;
    ASSERT_FALSE(s.shots.empty()) << c.fault;
    EXPECT_EQ(s.last().text(1, 1, 29), "TROX.PIC: ошибка ввода-вывода") << c.fault;
    EXPECT_EQ(s.last().text(2, 1, 10), std::string(10, ' ')) << "no start screen: " << c.fault;
  }
}

// A fresh folder for a copy of the program with its data files laid out as named.
fs::path programCopy(const std::string& name, const fs::path& programAt, const fs::path& dataAt,
                     const std::vector<std::string>& dataFiles) {
  const fs::path root = fs::path(testFolder()) / ("trox-layout-" + name);
  fs::remove_all(root);
  fs::create_directories((root / programAt).parent_path());
  fs::create_directories(root / dataAt);
  fs::copy_file(troxProgram(), root / programAt);
  const fs::path built = fs::path(troxProgram()).parent_path();
  for (const std::string& file : dataFiles) fs::copy_file(built / file, root / dataAt / file);
  return root;
}

TEST(StartUp, TheInstalledLayoutFindsTheDataFilesInShareTrox) {
  const fs::path root = programCopy("installed", "usr/bin/trox", "usr/share/trox",
                                    {"trox.pic", "trox.hlp", "trox.blc"});
  Session s = runSession((root / "usr/bin/trox").string(), "Esc", "installed-layout");
  EXPECT_EQ(s.exitCode, 0) << s.errors;
  ASSERT_FALSE(s.shots.empty());
  expectStartScreen(s.last(), true);
}

TEST(StartUp, AMissingDataFileNamesEveryPathTried) {
  // trox.blc is in neither place: both are named, the installed one without "..".
  const fs::path root = programCopy("missing", "bin/trox", "share/trox", {"trox.pic", "trox.hlp"});
  Session s = runSession((root / "bin/trox").string(), "Esc", "missing-everywhere");
  EXPECT_EQ(s.exitCode, 1);
  EXPECT_EQ(s.errors, "trox: trox.blc not found; looked for " + (root / "bin/trox.blc").string() +
                          ", " + (root / "share/trox/trox.blc").string() + "\n");
}

TEST(CommandLine, HelpVersionAndUnknownOptions) {
  struct Case {
    std::vector<std::string> options;
    int exitCode;
    std::string outStart, errStart;  // what standard output and error begin with
  };
  const Case cases[] = {
      {{"--help"}, 0, "usage: trox [--scale N]", ""},
      {{"--version"}, 0, std::string("trox ") + troxVersion + "\n", ""},
      {{"--bogus"}, 2, "", "trox: unknown or incomplete option --bogus\nusage: trox"},
      {{"--scale"}, 2, "", "trox: unknown or incomplete option --scale\nusage: trox"},
  };
  for (const Case& c : cases) {
    Session s = runSession(troxProgram(), "Esc", "options" + c.options[0], c.options);
    EXPECT_EQ(s.exitCode, c.exitCode) << c.options[0];
    EXPECT_EQ(s.output.rfind(c.outStart, 0), 0u) << c.options[0] << ": " << s.output;
    EXPECT_EQ(s.errors.rfind(c.errStart, 0), 0u) << c.options[0] << ": " << s.errors;
    EXPECT_TRUE(s.shots.empty()) << "the program did not start: " << c.options[0];
  }
}

}  // namespace
}  // namespace trox

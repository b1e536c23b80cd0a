// The structure editor in the real trox: models built from nothing with keys, saved, loaded
// after a restart, edited, and the save offer at the exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "model/model_file.h"
#include "model/model_store.h"
#include "session/program_engine.h"
#include "ui/picture_file.h"

namespace trox {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> fileBytes(const std::string& path) {
  const std::string text = readFile(path);
  return std::vector<uint8_t>(text.begin(), text.end());
}

// Sessions run side by side in the process's own folder, so a name "../X" is shared by the
// session that saves and the one that loads.
std::string sharedFile(const std::string& name) { return (fs::path(testFolder()) / name).string(); }

class EditorSession : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path pic = fs::path(troxProgram()).parent_path() / "trox.pic";
    ASSERT_EQ(loadPictures(pic.string()), PictureFileResult::ok) << pic;
    resetModel(programEngine());
  }
  void TearDown() override { resetModel(programEngine()); }

  static int w(int type) { return blockWidth(type); }
  static int h(int type) { return blockHeight(type); }

  // Expected model: a block placed to the right at the cursor (x, 33) with its stub.
  static void expectBlock(int type, int x, int input1, std::vector<float> params) {
    BlockNode b;
    b.type = int16_t(type);
    b.x = int16_t(x);
    b.y = int16_t(33 - h(type) / 2);
    b.input1 = int16_t(input1);
    b.params = std::move(params);
    appendBlock(programEngine(), std::move(b));
  }
  static void expectLink(int x1, int y1, int x2, int y2, int source, uint8_t direction) {
    appendLink(programEngine(), LinkSegment{int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2),
                                            int16_t(source), direction});
  }
  // Cursor keys from x to a smaller x: Left for ten pixels, the digit 4 for one.
  static std::string leftBy(int dx) {
    std::string keys;
    for (; dx >= 10; dx -= 10) keys += " Left";
    for (; dx > 0; --dx) keys += " \"4\"";
    return keys;
  }
};

// The typical request: a constant source, a difference block, an aperiodic link and a gain in
// a chain, and the feedback from the link's output into the difference block's second input.
TEST_F(EditorSession, TypicalModelBuiltWithKeysSavedAndLoadedAfterARestart) {
  const std::string plant = sharedFile("EDITOR-PLANT.TRX"), copy = sharedFile("EDITOR-COPY.TRX");
  fs::remove(plant);
  fs::remove(copy);
  fs::remove(sharedFile("EDITOR-PLANT.BAK"));

  // The chain from the cursor (63, 33): types 13, 23, 3 (T = 2) and 43 (K = 5).
  const int x13 = 63, x23 = x13 + w(13) + 35, x3 = x23 + w(23) + 35, x43 = x3 + w(3) + 35;
  const int end = x43 + w(43) + 35;
  std::string keys =
      "Enter F2 Down Right Right Enter Enter Right Enter Enter Up Left Enter Down \"2\" Enter"
      " Down Right Right Enter \"5\" Enter Esc F3";
  // The feedback: a branch from the link's stub, down below the blocks, left under the
  // difference block and up into it.
  const int branchX = x3 + w(3) + 20;
  keys += leftBy(end - branchX) + " F3 Down";
  int y = 33, lowest = 0;
  for (int t : {13, 23, 3, 43}) lowest = std::max(lowest, 33 - h(t) / 2 + h(t));
  while (y <= lowest + 3) {
    y += 3;
    keys += " Down";
  }
  keys += " Left";
  int x = branchX;
  while (x > x23 + w(23)) {
    x -= 10;
    keys += " Left";
  }
  keys += " Up";
  const int bottom23 = 33 - h(23) / 2 + h(23);
  for (int yy = y; yy > bottom23;) {
    yy -= 3;
    keys += " Up";
  }
  keys += " F5 Enter \"../EDITOR-PLANT.TRX\" Enter Esc";

  Session built = runScript(troxProgram(), keys);
  EXPECT_EQ(built.exitCode, 0);
  ASSERT_TRUE(fs::exists(plant)) << "dumps in " << built.folder;

  expectBlock(13, x13, 0, {1});
  expectBlock(23, x23, 1, {});
  getBlock(programEngine(), 2).input2 = 3;
  expectBlock(3, x3, 2, {1, 2, 0});
  expectBlock(43, x43, 3, {5});
  expectLink(x13 + w(13), 33, x23, 33, 1, directionRight);
  expectLink(x23 + w(23), 33, x3, 33, 2, directionRight);
  expectLink(x3 + w(3), 33, x43, 33, 3, directionRight);
  expectLink(x43 + w(43), 33, end, 33, 4, directionRight);
  expectLink(branchX, 33, branchX, y, 3, directionDown);
  expectLink(branchX, y, x, y, 3, directionLeft);
  expectLink(x, y, x, bottom23, 3, directionUp);
  EXPECT_EQ(fileBytes(plant), encodeModel(programEngine())) << "dumps in " << built.folder;

  // A new start: the disk menu offers Load first on an empty model; the model comes back on
  // the screen and, written again, gives the same bytes.
  Session loaded = runScript(troxProgram(),
                             "Enter F5 Enter \"../EDITOR-PLANT.TRX\" Enter shot"
                             " F5 Enter \"../EDITOR-COPY.TRX\" Enter Esc");
  EXPECT_EQ(loaded.exitCode, 0);
  ASSERT_GE(loaded.shots.size(), 1u);
  const Shot& screen = loaded.shots[0];
  for (int n = 1; n <= 4; ++n) {
    const BlockNode& b = getBlock(programEngine(), n);
    EXPECT_GT(screen.litCount(b.x, b.y, b.x + w(b.type), b.y + h(b.type)), 20) << "block " << n;
  }
  EXPECT_TRUE(screen.lit(x, y - 1)) << "the feedback line is drawn";
  EXPECT_EQ(fileBytes(copy), fileBytes(plant));
  fs::remove(plant);
  fs::remove(copy);
}

TEST_F(EditorSession, DeletingAMiddleBlockRenumbersTheRest) {
  const std::string file = sharedFile("EDITOR-DELETE.TRX");
  fs::remove(file);
  // Types 3, 2 and 43 in a chain; Del on the second one, answered with Enter (yes).
  const int x1 = 63, x2 = x1 + w(3) + 35, x3 = x2 + w(2) + 35;
  std::string keys =
      "Enter F2 Right Right Enter Enter Left Enter Enter Down Right Right Right"
      " Enter Enter Esc F3";
  keys += leftBy(x3 + w(43) + 35 - (x2 + 5));
  keys += " Del Enter F5 Enter \"../EDITOR-DELETE.TRX\" Enter Esc";
  Session s = runScript(troxProgram(), keys);
  ASSERT_TRUE(fs::exists(file)) << "dumps in " << s.folder;
  expectBlock(3, x1, 0, {1, 1, 0});
  expectBlock(43, x3, 0, {1});  // its feeder was deleted
  expectLink(x1 + w(3), 33, x2, 33, 1, directionRight);
  expectLink(x3 + w(43), 33, x3 + w(43) + 35, 33, 2, directionRight);  // was block 3's
  EXPECT_EQ(fileBytes(file), encodeModel(programEngine())) << "dumps in " << s.folder;
  fs::remove(file);
}

TEST_F(EditorSession, LineIntoASourceBlockIsRefused) {
  const std::string file = sharedFile("EDITOR-REFUSED.TRX");
  fs::remove(file);
  // A source (type 13) placed at x 303 on a line of its own, then a type 3 at x 63 whose line
  // runs right into the source: the error box of code 12 takes the Esc, the pending piece of
  // line (with the type 3's stub) goes, and the source keeps no input.
  const int xs = 63 + 24 * 10, x3 = 63;
  std::string keys = "Enter";
  for (int i = 0; i < 24; ++i) keys += " Right";
  keys += " F2 Down Right Right Enter Enter Esc F3" + leftBy(xs + w(13) + 35 - x3);
  keys += " F2 Up Enter Enter Esc";
  for (int x = x3 + w(3) + 35; x < xs; x += 10) keys += " Right";
  keys += " Esc F3 shot F5 Enter \"../EDITOR-REFUSED.TRX\" Enter Esc";
  Session s = runScript(troxProgram(), keys);
  ASSERT_TRUE(fs::exists(file)) << "dumps in " << s.folder;
  expectBlock(13, xs, 0, {1});
  expectBlock(3, x3, 0, {1, 1, 0});
  expectLink(xs + w(13), 33, xs + w(13) + 35, 33, 1, directionRight);
  EXPECT_EQ(fileBytes(file), encodeModel(programEngine())) << "dumps in " << s.folder;
  ASSERT_FALSE(s.shots.empty());
  EXPECT_EQ(s.shots[0].litCount(x3 + w(3) + 8, 33, xs - 8, 33), 0) << "the refused line is erased";
  fs::remove(file);
}

TEST_F(EditorSession, TransferFunctionInTwoStages) {
  const std::string file = sharedFile("EDITOR-TF.TRX");
  fs::remove(file);
  // Type 1 with m = 1 and n = 2: K = 2, b0 = 3, b1 = 4, a0 = 1, a1 = 5, a2 = 6, Y1 = 7.
  // From K: Down to b0, Down to b1, Right to a1, Up to a0, Down Down to a2, Right to Y2,
  // Up to Y1.
  std::string keys =
      "Enter F2 Enter \"1\" Down \"2\" Enter"
      " \"2\" Down \"3\" Down \"4\" Right \"5\" Up \"1\" Down Down \"6\" Right Up \"7\" Enter"
      " Esc F3 F5 Enter \"../EDITOR-TF.TRX\" Enter Esc";
  Session s = runScript(troxProgram(), keys);
  ASSERT_TRUE(fs::exists(file)) << "dumps in " << s.folder;
  std::vector<BlockNode> blocks;
  std::vector<LinkSegment> links;
  ASSERT_TRUE(decodeModel(fileBytes(file), blocks, links));
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].type, 1);
  EXPECT_EQ(blocks[0].params, (std::vector<float>{1, 2, 3, 4, 1, 5, 6, 0, 7, 0}));
  fs::remove(file);
}

TEST_F(EditorSession, EscWithAnUnsavedModelOffersToSave) {
  // The offer shows with "leave without saving" highlighted; Esc stays in the program.
  Session stay = runScript(troxProgram(), "Enter F2 Right Right Enter Enter Esc Esc shot");
  ASSERT_FALSE(stay.shots.empty());
  EXPECT_GT(stay.shots[0].litCount(200, 80, 440, 130), 200) << "the menu box";
  EXPECT_EQ(stay.shots.size(), 2u) << "the program went on after Esc in the offer";

  // Enter leaves without saving.
  Session leave = runScript(troxProgram(), "Enter F2 Right Right Enter Enter Esc Esc Enter shot");
  EXPECT_EQ(leave.exitCode, 0);
  EXPECT_EQ(leave.shots.size(), 1u) << "ended at Enter";

  // Up and Enter save first, under the name typed, then end.
  const std::string file = sharedFile("EDITOR-EXIT.TRX");
  fs::remove(file);
  Session saved = runScript(troxProgram(),
                            "Enter F2 Right Right Enter Enter Esc Esc Up Enter"
                            " \"../EDITOR-EXIT.TRX\" Enter shot");
  EXPECT_EQ(saved.exitCode, 0);
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(saved.shots.size(), 1u) << "ended after the save";
  // The block's output stub, still the pen's pending segment at the exit, is saved with it,
  // as the disk menu's Save keeps it.
  const std::string menuFile = sharedFile("EDITOR-EXIT-MENU.TRX");
  fs::remove(menuFile);
  runSession(troxProgram(),
             "Enter F2 Right Right Enter Enter Esc F5 Enter \"../EDITOR-EXIT-MENU.TRX\" Enter Esc"
             " Enter",
             "EditorExitMenuSave");
  std::vector<BlockNode> blocks;
  std::vector<LinkSegment> links;
  ASSERT_TRUE(decodeModel(fileBytes(file), blocks, links)) << "dumps in " << saved.folder;
  EXPECT_EQ(blocks.size(), 1u);
  EXPECT_EQ(links.size(), 1u) << "the output stub";
  EXPECT_EQ(fileBytes(file), fileBytes(menuFile));
  fs::remove(file);
  fs::remove(menuFile);
}

TEST_F(EditorSession, SavingAgainKeepsTheOldFileAsBackup) {
  const std::string file = sharedFile("EDITOR-BACKUP.TRX"),
                    backup = sharedFile("EDITOR-BACKUP.BAK");
  fs::remove(file);
  fs::remove(backup);
  Session s = runScript(troxProgram(),
                        "Enter F2 Right Right Enter Enter Esc F3 F5 Enter \"../EDITOR-BACKUP.TRX\""
                        " Enter F2 Enter Enter Esc F5 Enter \"../EDITOR-BACKUP.TRX\" Enter Esc");
  ASSERT_TRUE(fs::exists(file)) << "dumps in " << s.folder;
  ASSERT_TRUE(fs::exists(backup));
  std::vector<BlockNode> blocks;
  std::vector<LinkSegment> links;
  ASSERT_TRUE(decodeModel(fileBytes(backup), blocks, links));
  EXPECT_EQ(blocks.size(), 1u);
  ASSERT_TRUE(decodeModel(fileBytes(file), blocks, links));
  EXPECT_EQ(blocks.size(), 2u);
  fs::remove(file);
  fs::remove(backup);
}

// A name typed in Cyrillic is the host's UTF-8 name on disk, and loads back by that name.
TEST_F(EditorSession, CyrillicFileNameIsTheHostsNameOnDisk) {
  const std::string file = sharedFile("схема.TRX");
  fs::remove(file);
  const Session saved =
      runScript(troxProgram(),
                "Enter F2 Right Right Enter Enter Esc F5 Enter \"../схема.TRX\" Enter Esc Enter");
  ASSERT_TRUE(fs::exists(file)) << "dumps in " << saved.folder;
  std::vector<BlockNode> blocks;
  std::vector<LinkSegment> links;
  ASSERT_TRUE(decodeModel(fileBytes(file), blocks, links));
  EXPECT_EQ(blocks.size(), 1u);
  // Loaded in a new session: the block is drawn at its place.
  const Session loaded =
      runSession(troxProgram(), "Enter F5 Enter \"../схема.TRX\" Enter shot", "EditorCyrillicLoad");
  ASSERT_FALSE(loaded.shots.empty()) << loaded.errors;
  const Shot& shot = loaded.shots[0];
  const int sx = shot.width / 640, sy = shot.height / 200;
  EXPECT_GT(
      shot.litCount(blocks[0].x * sx, blocks[0].y * sy, (blocks[0].x + w(blocks[0].type)) * sx,
                    (blocks[0].y + h(blocks[0].type)) * sy),
      20 * sx * sy)
      << "dumps in " << loaded.folder;
  fs::remove(file);
}

// The cursor is drawn by exclusive-or, and its picture reaches below the diagram's bottom
// into the palette's top line: the palette drawn over a cursor that is on keeps its pixels
// after the cursor moves away. Each case ends with the cursor 30 pixels higher, and the panel
// band must then be what the same screen shows without the cursor ever being there.
TEST_F(EditorSession, CursorLeavesNothingInThePaletteBand) {
  const auto downs = [](int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += " Down";
    return keys;
  };
  const std::string up = " Up Up Up Up Up Up Up Up Up Up shot";
  struct Case {
    const char* name;
    std::string keys, reference;
  } cases[] = {
      // Below the palette line; block selection moves the pen arrow up to y 147, and ESC
      // hides the palette again.
      {"selection", "Enter F6 F6" + downs(40) + " F2 Esc" + up, "Enter F6 F6 shot"},
      // The plain cursor at y 147 when F6 pins the palette.
      {"pin", "Enter F6 F6" + downs(38) + " F6" + up, "Enter shot"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Session s = runSession(troxProgram(), c.keys, std::string("CursorBand-") + c.name);
    const Session r =
        runSession(troxProgram(), c.reference, std::string("CursorBandRef-") + c.name);
    ASSERT_FALSE(s.shots.empty()) << s.errors;
    ASSERT_FALSE(r.shots.empty()) << r.errors;
    const Shot &shot = s.last(), &clean = r.last();
    const int sx = shot.width / 640, sy = shot.height / 200;
    for (int y = 144; y <= 152; ++y)
      for (int x = 2; x < 638; ++x)
        EXPECT_EQ(shot.lit(x * sx, y * sy), clean.lit(x * sx, y * sy))
            << "pixel " << x << "," << y << ", dumps in " << s.folder;
  }
}

TEST_F(EditorSession, SaveBeyondTheFileSizeLimitIsReportedAndTheProgramGoesOn) {
  // 400 gains, 6.4 kilobytes, loaded and saved again under a limit of 4096 bytes.
  for (int i = 0; i < 400; ++i) {
    BlockNode gain;
    gain.type = 43;
    gain.x = int16_t(10 * (i % 50));
    gain.y = int16_t(10 * (i / 50));
    gain.params = {1};
    appendBlock(programEngine(), gain);
  }
  const std::string big = sharedFile("EDITOR-LIMIT-BIG.TRX");
  const std::vector<uint8_t> image = encodeModel(programEngine());
  std::ofstream(big, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
  const std::string old = sharedFile("EDITOR-LIMIT.TRX");
  std::ofstream(old) << "old";
  fs::remove(sharedFile("EDITOR-LIMIT.BAK"));
  Session s;
  {
    const FileSizeLimit limit(4096);
    // Load, Save (its failure box takes the x), then a last key on the editor screen.
    s = runScript(
        troxProgram(),
        "Enter F5 Enter \"../EDITOR-LIMIT-BIG.TRX\" Enter F5 Enter \"../EDITOR-LIMIT.TRX\""
        " Enter \"x\" F2 Esc");
  }
  EXPECT_EQ(s.exitCode, 0) << "not ended by the signal of the limit (153): " << s.errors;
  EXPECT_EQ(readFile(old), "old");
  EXPECT_FALSE(fs::exists(old + ".$$$"));
  EXPECT_FALSE(fs::exists(sharedFile("EDITOR-LIMIT.BAK")));
  fs::remove(big);
  fs::remove(old);
}

}  // namespace
}  // namespace trox

// The disk menu, Save, Load and the exit command, on files in a folder of their own.
#include "editor/disk_menu.h"

#include <filesystem>
#include <fstream>

#include "editor_test_support.h"
#include "session/program_engine.h"
#include "temp_folder.h"

namespace trox {
namespace {

namespace fs = std::filesystem;

class DiskMenuTest : public ::testing::Test {
 protected:
  fs::path previous, folder;

  void SetUp() override {
    startEditorForTest();
    previous = fs::current_path();
    folder = fs::path(testFolder()) / "trox-disk";
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::current_path(folder);
  }
  void TearDown() override {
    fs::current_path(previous);
    fs::remove_all(folder);
    resetFiles();
  }
  static void addBlock(int type) {
    BlockNode b;
    b.type = int16_t(type);
    b.x = 100;
    b.y = 50;
    b.params = {1, 2};
    appendBlock(programEngine(), b);
    programEngine().modelStore.modelSaved = false;
  }
  // Runs the command; true when it ended the program. Every key must have been used.
  static bool ended(const std::string& keys, void (*command)()) {
    const bool end = !withKeys(keys, command);
    EXPECT_TRUE(headlessScriptUsedUp()) << keys;
    dropHeadlessScript();
    return end;
  }
};

TEST_F(DiskMenuTest, SaveOfAnEmptyModelOnlyTellsThereIsNothing) {
  EXPECT_FALSE(ended("Esc", [] { saveCommand(); }));
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(DiskMenuTest, SaveWritesTheModelUnderTheCompletedName) {
  addBlock(2);
  EXPECT_FALSE(ended("\"plant\" Enter", [] { saveCommand(); }));
  ASSERT_TRUE(fs::exists("PLANT.TRX"));
  EXPECT_TRUE(programEngine().modelStore.modelSaved);
  std::ifstream in("PLANT.TRX", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(bytes, encodeModel(programEngine()));
}

TEST_F(DiskMenuTest, FailedSaveKeepsProgramAndModelUnsaved) {
  addBlock(2);
  failFileOp(FileOp::write);
  // The message box of the failure takes the x.
  EXPECT_FALSE(ended("\"plant\" Enter \"x\"", [] { saveCommand(); }));
  EXPECT_FALSE(programEngine().modelStore.modelSaved);
  EXPECT_EQ(blockCount(programEngine()), 1);
  EXPECT_FALSE(fs::exists("PLANT.TRX"));
  EXPECT_FALSE(keyPressed());
}

TEST_F(DiskMenuTest, EscapeInTheNameEntryNeitherSavesNorLoads) {
  addBlock(2);
  EXPECT_FALSE(ended("\"plant\" Esc", [] { saveCommand(); }));
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_FALSE(programEngine().modelStore.modelSaved);
  ASSERT_TRUE(saveModelFile(programEngine(), "PLANT.TRX"));
  resetModel(programEngine());
  EXPECT_FALSE(ended("\"plant\" Esc", loadCommand));
  EXPECT_EQ(blockCount(programEngine()), 0);
}

TEST_F(DiskMenuTest, LoadWarningRepeatsUntilYOrN) {
  addBlock(2);
  EXPECT_FALSE(ended("\"q\" \"n\"", loadCommand));
  EXPECT_EQ(blockCount(programEngine()), 1);
  // Lower case y goes on to the name; an empty name then ends the command.
  EXPECT_FALSE(ended("\"y\" Enter", loadCommand));
  EXPECT_EQ(blockCount(programEngine()), 1);
}

TEST_F(DiskMenuTest, AfterYesTheModelGoesOnlyWhenTheNewOneIsReadWhole) {
  addBlock(3);
  addBlock(43);
  ASSERT_TRUE(saveModelFile(programEngine(), "TWO.TRX"));
  const std::vector<uint8_t> two = encodeModel(programEngine());
  {
    std::ofstream bad("BAD.TRX", std::ios::binary);
    bad.write("\1\0\0\0", 4);  // one block announced, none there
  }
  struct Case {
    const char* keys;
    bool replaced;
  };
  // After Y: a cancelled name; a missing file (its box takes the x); a bad file (its box and
  // error 1's box take the x's); a good file.
  const Case cases[] = {
      {"\"y\" Enter", false},
      {"\"y\" \"none\" Enter \"x\"", false},
      {"\"y\" \"bad\" Enter \"x\" \"x\"", false},
      {"\"y\" \"two\" Enter", true},
  };
  for (const Case& c : cases) {
    resetModel(programEngine());
    addBlock(2);
    const std::vector<uint8_t> unsaved = encodeModel(programEngine());
    EXPECT_FALSE(ended(c.keys, loadCommand)) << c.keys;
    EXPECT_EQ(encodeModel(programEngine()), c.replaced ? two : unsaved) << c.keys;
    EXPECT_FALSE(programEngine().modelStore.modelSaved) << c.keys;
  }
}

TEST_F(DiskMenuTest, LoadReplacesTheModelAndLeavesItsSavedFlag) {
  addBlock(3);
  addBlock(43);
  ASSERT_TRUE(saveModelFile(programEngine(), "TWO.TRX"));
  const std::vector<uint8_t> image = encodeModel(programEngine());
  resetModel(programEngine());
  EXPECT_FALSE(ended("\"two\" Enter", loadCommand));
  EXPECT_EQ(blockCount(programEngine()), 2);
  EXPECT_EQ(encodeModel(programEngine()), image);
  EXPECT_TRUE(programEngine().modelStore.modelSaved);  // as at program start
}

TEST_F(DiskMenuTest, MissingAndBadFilesKeepTheProgram) {
  EXPECT_FALSE(ended("\"none\" Enter \"x\"", loadCommand));
  EXPECT_EQ(blockCount(programEngine()), 0);
  {
    std::ofstream bad("BAD.TRX", std::ios::binary);
    bad.write("\0\0\0\0", 4);  // no blocks: refused as bad
  }
  // The box of the bad file, error 1's box (x) and the key of the box (x).
  EXPECT_FALSE(ended("\"bad\" Enter \"x\" \"x\"", loadCommand));
  EXPECT_EQ(blockCount(programEngine()), 0);
}

TEST_F(DiskMenuTest, MenuOffersSaveFirstOnlyWithBlocks) {
  // Empty model: Enter runs Load, whose name entry Enter cancels.
  EXPECT_FALSE(ended("Enter Enter", diskMenu));
  EXPECT_TRUE(fs::is_empty(folder));
  addBlock(2);
  EXPECT_FALSE(ended("Enter \"m\" Enter", diskMenu));
  EXPECT_TRUE(fs::exists("M.TRX"));
}

TEST_F(DiskMenuTest, ExitEndsAtOnceWhenNothingIsUnsaved) {
  EXPECT_TRUE(ended("", exitCommandWithSaveOffer));
  addBlock(2);
  programEngine().modelStore.modelSaved = true;
  EXPECT_TRUE(ended("", exitCommandWithSaveOffer));
}

TEST_F(DiskMenuTest, ExitOffersToSaveAnUnsavedModel) {
  addBlock(2);
  EXPECT_FALSE(ended("Esc", exitCommandWithSaveOffer));  // stays in the program
  EXPECT_FALSE(ended("F1 Esc", exitCommandWithSaveOffer));
  EXPECT_TRUE(ended("Enter", exitCommandWithSaveOffer));  // leave without saving
  EXPECT_FALSE(fs::exists("E.TRX"));
  // Save and leave, but a cancelled name keeps the program with its model.
  EXPECT_FALSE(ended("Up Enter Enter", exitCommandWithSaveOffer));
  EXPECT_EQ(blockCount(programEngine()), 1);
  EXPECT_TRUE(ended("Up Enter \"e\" Enter", exitCommandWithSaveOffer));
  EXPECT_TRUE(fs::exists("E.TRX"));
}

}  // namespace
}  // namespace trox

// The close handler of trox: an unsaved model goes to the recovery file before the program ends,
// in the first folder where it can be written; where it can be written nowhere, the window
// stays open and a notice says so.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "app/app_host.h"
#include "e2e_support.h"
#include "model/model_file.h"
#include "model/model_store.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "session/program_engine.h"
#include "ui/message_file.h"

namespace trox {
namespace {

namespace fs = std::filesystem;

// Folders whose files cannot be created, and folders whose disk is full (writes fail).
std::vector<std::string> unwritableFolders, fullFolders;

bool inAny(const std::vector<std::string>& folders, const std::string& hostName) {
  const std::string path = fs::absolute(hostName).string();  // the current folder's by a bare name
  for (const std::string& folder : folders)
    if (path.compare(0, folder.size(), folder) == 0) return true;
  return false;
}
bool unwritableOrFull(FileOp op, const std::string& hostName, std::size_t) {
  if (op == FileOp::open) return inAny(unwritableFolders, hostName);
  return op == FileOp::write && inAny(fullFolders, hostName);
}

class RecoveryFile : public ::testing::Test {
 protected:
  fs::path previous, work, home, temp;
  std::string savedHome, savedTemp;

  void SetUp() override {
    previous = fs::current_path();
    // One folder per test, so that tests run side by side do not share it.
    const fs::path root =
        fs::path(testFolder()) / (std::string("trox-recovery-") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    work = root / "work";
    home = root / "home";
    temp = root / "temp";
    for (const fs::path& folder : {work, home, temp}) fs::create_directories(folder);
    fs::current_path(work);
    savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    savedTemp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("HOME", home.c_str(), 1);
    setenv("TMPDIR", temp.c_str(), 1);
    unwritableFolders.clear();
    fullFolders.clear();
    setFileFault(unwritableOrFull);
    resetModel(programEngine());
    BlockNode block;
    block.type = 13;
    block.x = 40;
    block.y = 30;
    block.params = {1.0f};
    appendBlock(programEngine(), block);
    programEngine().modelStore.modelSaved = false;
    setBackend(nullptr);
  }
  void TearDown() override {
    fs::current_path(previous);
    setenv("HOME", savedHome.c_str(), 1);
    setenv("TMPDIR", savedTemp.c_str(), 1);
    setFileFault(nullptr);
    resetModel(programEngine());
    resetMessageFile();
  }
  // The exit code the handler ended the program with, or -1 when it returned.
  static int closeWindow() {
    try {
      closeWithRecovery();
    } catch (const ProgramEnd& end) {
      return end.exitCode;
    }
    return -1;
  }
  static int filesIn(const fs::path& folder) {
    return int(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }
};

TEST_F(RecoveryFile, FoldersAreTheCurrentTheHomeAndTheTemporaryOne) {
  EXPECT_EQ(recoveryFolders(),
            (std::vector<std::string>{work.string(), home.string(), temp.string()}));
  setenv("HOME", work.c_str(), 1);
  EXPECT_EQ(recoveryFolders(), (std::vector<std::string>{work.string(), temp.string()}))
      << "each folder once";
}

TEST_F(RecoveryFile, TheModelGoesToTheFirstFolderWhereItCanBeWritten) {
  struct Case {
    const char* label;
    std::vector<fs::path> unwritable, full;
    fs::path expected;
  };
  const Case cases[] = {
      {"all writable", {}, {}, work},
      {"current folder read-only", {work}, {}, home},
      {"current folder full", {}, {work}, home},
      {"current and home folders read-only", {work, home}, {}, temp},
  };
  const std::vector<uint8_t> model = encodeModel(programEngine());
  for (const Case& c : cases) {
    for (const fs::path& folder : {work, home, temp})
      for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        fs::remove(entry.path());
    unwritableFolders.assign(c.unwritable.begin(), c.unwritable.end());
    fullFolders.assign(c.full.begin(), c.full.end());
    programEngine().modelStore.modelSaved = false;
    EXPECT_EQ(closeWindow(), 0) << c.label;
    const std::string written = readFile((c.expected / recoveryFileName).string());
    EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), model) << c.label;
    for (const fs::path& folder : {work, home, temp})
      EXPECT_EQ(filesIn(folder), folder == c.expected ? 1 : 0)
          << c.label << ": nothing else, no empty or temporary file in " << folder;
  }
}

TEST_F(RecoveryFile, AnOlderRecoveryFileIsKeptAsTheBackup) {
  std::ofstream(work / recoveryFileName) << "older";
  EXPECT_EQ(closeWindow(), 0);
  EXPECT_EQ(readFile((work / "TROX-RECOVERY.BAK").string()), "older");
  const std::string written = readFile((work / recoveryFileName).string());
  EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), encodeModel(programEngine()));
}

TEST_F(RecoveryFile, WrittenNowhereTheWindowStaysOpenWithANotice) {
  ASSERT_TRUE(openMessageFile(fs::path(troxProgram()).parent_path() / "trox.hlp"));
  unwritableFolders = {work.string(), home.string(), temp.string()};
  std::string error;
  const std::string shots = (work.parent_path() / "notice").string();
  Backend* headless = startHeadless(HeadlessOptions{{}, "shot \"x\" F2", shots}, error);
  ASSERT_NE(headless, nullptr) << error;
  setBackend(headless);
  writeText("under the notice");

  EXPECT_EQ(closeWindow(), -1) << "the handler returns: the program goes on";
  EXPECT_FALSE(programEngine().modelStore.modelSaved);
  EXPECT_EQ(blockCount(programEngine()), 1);
  for (const fs::path& folder : {work, home, temp}) EXPECT_EQ(filesIn(folder), 0) << folder;
  const std::string notice = readFile(shots + "-001.txt");
  EXPECT_NE(notice.find("TROX-RECOVERY.TRX"), std::string::npos) << notice;
  EXPECT_NE(notice.find("Окно не закрыто"), std::string::npos) << notice;
  EXPECT_EQ(console.pages[0].cells[0][0].ch, 'u') << "the screen under the notice is back";
  EXPECT_EQ(readKey(), 0) << "the notice took its key only";
  EXPECT_EQ(readKey(), 60);
}

TEST_F(RecoveryFile, ASavedOrEmptyModelWritesNothing) {
  programEngine().modelStore.modelSaved = true;
  EXPECT_EQ(closeWindow(), 0);
  resetModel(programEngine());
  programEngine().modelStore.modelSaved = false;
  EXPECT_EQ(closeWindow(), 0);
  for (const fs::path& folder : {work, home, temp}) EXPECT_EQ(filesIn(folder), 0) << folder;
}

TEST(RecoveryFileSession, ClosingTheWindowWritesTheUnsavedModelAndEndsTheProgram) {
  // A block placed in the editor, then the window's close button.
  const Session s = runScript(troxProgram(), "Enter F2 Down Right Right Enter Enter close");
  EXPECT_EQ(s.exitCode, 0) << s.errors;
  const std::string recovery = s.folder + "/" + recoveryFileName;
  ASSERT_TRUE(fs::exists(recovery)) << "dumps in " << s.folder;
  EXPECT_NE(s.errors.find("written to " + recovery), std::string::npos) << s.errors;
  std::vector<BlockNode> blocks;
  std::vector<LinkSegment> links;
  const std::string bytes = readFile(recovery);
  ASSERT_TRUE(decodeModel(std::vector<uint8_t>(bytes.begin(), bytes.end()), blocks, links));
  EXPECT_EQ(blocks.size(), 1u);
}

}  // namespace
}  // namespace trox

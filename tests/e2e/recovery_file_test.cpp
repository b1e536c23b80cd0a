// The close handler of trox: an unsaved model goes to the recovery file before the program ends.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/app_host.h"
#include "e2e_support.h"
#include "model/model_file.h"
#include "model/model_store.h"
#include "platform/backend.h"
#include "session/program_engine.h"

namespace trox {
namespace {

namespace fs = std::filesystem;

class RecoveryFile : public ::testing::Test {
 protected:
  fs::path folder, previous;

  void SetUp() override {
    previous = fs::current_path();
    // One folder per test, so that tests run side by side do not share it.
    folder =
        fs::path(testFolder()) / (std::string("trox-recovery-") +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::current_path(folder);
    resetModel(programEngine());
    setBackend(nullptr);
  }
  void TearDown() override {
    fs::current_path(previous);
    resetModel(programEngine());
  }
  static int closeWindow() {
    try {
      closeWithRecovery();
    } catch (const ProgramEnd& end) {
      return end.exitCode;
    }
    return -1;
  }
};

TEST_F(RecoveryFile, AnUnsavedModelIsWrittenBeforeTheProgramEnds) {
  BlockNode block;
  block.type = 13;
  block.x = 40;
  block.y = 30;
  block.params = {1.0f};
  appendBlock(programEngine(), block);
  programEngine().modelStore.modelSaved = false;
  EXPECT_EQ(closeWindow(), 0);
  ASSERT_TRUE(fs::exists(recoveryFilePath()));
  EXPECT_EQ(fs::path(recoveryFilePath()).parent_path(), folder);
  std::string written = readFile(recoveryFilePath());
  std::vector<uint8_t> expected = encodeModel(programEngine());
  EXPECT_EQ(std::vector<uint8_t>(written.begin(), written.end()), expected);
}

TEST_F(RecoveryFile, ASavedOrEmptyModelWritesNothing) {
  EXPECT_EQ(closeWindow(), 0);
  BlockNode block;
  block.type = 13;
  block.params = {1.0f};
  appendBlock(programEngine(), block);
  programEngine().modelStore.modelSaved = true;
  EXPECT_EQ(closeWindow(), 0);
  EXPECT_FALSE(fs::exists(recoveryFilePath()));
}

}  // namespace
}  // namespace trox

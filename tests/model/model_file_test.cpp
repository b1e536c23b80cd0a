#include "model/model_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "model/model_store.h"
#include "platform/files.h"
#include "session/model_disk.h"
#include "session/program_engine.h"
#include "temp_folder.h"

// Counts the bytes allocated while a decode runs, so tests can show that a bad
// image is refused before anything is reserved for it.
namespace {
std::atomic<bool> countingAllocations{false};
// Sums the bytes requested while counting is on. Releases are not subtracted, and the sum is not
// cleared by the flag, so a test sets it to zero first.
std::atomic<std::size_t> allocatedBytes{0};
}  // namespace

// Kept out of line: inlined into callers, GCC reads free() after new as a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (countingAllocations) allocatedBytes += size;
  // malloc(0) may return null, which would look like a failed allocation, so at least one byte is
  // requested.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void* operator new[](std::size_t size) { return operator new(size); }
// Memory from the replaced operator new comes from malloc, so every form of delete here must hand
// it to free.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace trox {
namespace {

namespace fs = std::filesystem;

// Writes the low byte first whatever the byte order of the machine: 0x3F80 becomes 80 3F.
std::vector<uint8_t> bytesOf(const std::vector<uint16_t>& words) {
  std::vector<uint8_t> out;
  for (uint16_t w : words) {
    out.push_back(static_cast<uint8_t>(w & 0xFF));
    out.push_back(static_cast<uint8_t>(w >> 8));
  }
  return out;
}

// Block numbers start at 1, and 0 as an input means that nothing is connected.
BlockNode block(int type, int input1, int input2, int x, int y, std::vector<float> params) {
  BlockNode node;
  node.type = static_cast<int16_t>(type);
  node.input1 = static_cast<int16_t>(input1);
  node.input2 = static_cast<int16_t>(input2);
  node.x = static_cast<int16_t>(x);
  node.y = static_cast<int16_t>(y);
  node.params = std::move(params);
  return node;
}

LinkSegment segment(int x1, int y1, int x2, int y2, int source, uint8_t direction) {
  return LinkSegment{static_cast<int16_t>(x1),     static_cast<int16_t>(y1),
                     static_cast<int16_t>(x2),     static_cast<int16_t>(y2),
                     static_cast<int16_t>(source), direction};
}

// The one-block example of the file layout.
void buildExampleModel() {
  appendBlock(programEngine(), block(2, 0, 0, 100, 50, {1.0f, 0.0f}));
  appendLink(programEngine(), segment(150, 57, 185, 57, 1, directionRight));
}

// The feedback loop of the typical request, with values that test the float
// words: negative zero, a NaN with a payload, infinity, a tiny denormal.
void buildFeedbackModel() {
  appendBlock(programEngine(), block(13, 0, 0, 20, 40, {1.0f}));
  appendBlock(programEngine(), block(23, 1, 3, 80, 40, {}));
  appendBlock(programEngine(), block(3, 2, 0, 140, 40, {1.0f, 0.5f, -0.0f}));
  appendBlock(programEngine(),
              block(43, 3, 0, 200, 40,
                    {std::bit_cast<float>(0x7FA12345u), std::numeric_limits<float>::infinity(),
                     std::numeric_limits<float>::denorm_min(), -2.5f}));
  appendLink(programEngine(), segment(40, 47, 80, 47, 1, directionRight));
  appendLink(programEngine(), segment(170, 47, 170, 80, 3, directionDown));
  appendLink(programEngine(), segment(170, 80, 90, 80, 3, directionLeft));
  appendLink(programEngine(), segment(90, 80, 90, 52, 3, directionUp));
}

// A file that cannot be opened gives an empty vector, which the save tests rely on when one of two
// names may be missing.
std::vector<uint8_t> readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

class ModelFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetModel(programEngine());
    resetFiles();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir = fs::path(testFolder()) / ("model_file_" + std::string(info->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    resetFiles();
    fs::remove_all(dir);
  }
  std::string at(const char* name) const { return (dir / name).string(); }

  fs::path dir;
};

TEST_F(ModelFileTest, EncodesOneBlockExampleWordForWord) {
  buildExampleModel();
  EXPECT_EQ(encodeModel(programEngine()), bytesOf({1, 1, 2, 0, 0, 2, 100, 50, 0x0000, 0x3F80,
                                                   0x0000, 0x0000, 150, 57, 185, 57, 1, 1}));
}

TEST_F(ModelFileTest, StoresParameterAsLowWordThenHighWord) {
  struct Case {
    float value;
    uint16_t low, high;
  };
  const Case cases[] = {{1.0f, 0x0000, 0x3F80}, {-2.5f, 0x0000, 0xC020}, {0.1f, 0xCCCD, 0x3DCC}};
  for (const Case& c : cases) {
    resetModel(programEngine());
    appendBlock(programEngine(), block(43, 0, 0, 0, 0, {c.value}));
    const std::vector<uint8_t> image = encodeModel(programEngine());
    ASSERT_EQ(image.size(), 2u * 10) << c.value;
    EXPECT_EQ(image[16] | image[17] << 8, c.low) << c.value;
    EXPECT_EQ(image[18] | image[19] << 8, c.high) << c.value;
  }
}

TEST_F(ModelFileTest, DecodedImageEncodesToIdenticalBytes) {
  buildFeedbackModel();
  const std::vector<uint8_t> image = encodeModel(programEngine());
  std::vector<BlockNode> blocks;
  std::vector<LinkSegment> links;
  ASSERT_TRUE(decodeModel(image, blocks, links));
  resetModel(programEngine());
  programEngine().modelStore.blocks = blocks;
  programEngine().modelStore.links = links;
  EXPECT_EQ(encodeModel(programEngine()), image);
  EXPECT_EQ(blocks[1].input2, 3);
  EXPECT_EQ(links[3].direction, directionUp);
  EXPECT_TRUE(std::signbit(blocks[2].params[2]));
}

TEST_F(ModelFileTest, DecodesFileWithoutLinks) {
  const std::vector<uint8_t> image = bytesOf({1, 0, 13, 0, 0, 1, 5, 6, 0x0000, 0x3F80});
  std::vector<BlockNode> blocks;
  // Starts with a stale link, to show that decoding replaces the old contents instead of adding to
  // them.
  std::vector<LinkSegment> links{segment(0, 0, 1, 0, 0, directionRight)};
  ASSERT_TRUE(decodeModel(image, blocks, links));
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].x, 5);
  EXPECT_EQ(blocks[0].params, std::vector<float>{1.0f});
  EXPECT_TRUE(links.empty());
}

TEST_F(ModelFileTest, RefusesBadImageBeforeReservingAnything) {
  // Two blocks (a source and a two-input block) and one segment, then a change.
  const std::vector<uint16_t> good = {2, 1, 13, 0, 0, 1, 0, 0, 0, 0x3F80, 23,
                                      1, 1, 0,  9, 9, 0, 0, 9, 9, 2,      1};
  struct Case {
    const char* what;
    std::size_t word;
    uint16_t value;
  };
  const Case cases[] = {
      {"no blocks", 0, 0},
      {"negative block count", 0, 0xFFFF},
      {"more blocks than the file holds", 0, 0x7FFF},
      {"negative link count", 1, 0xFFFF},
      {"more links than the file holds", 1, 2},
      {"negative parameter count", 5, 0xFFFF},
      {"huge parameter count", 5, 0x7FFF},
      {"parameter count one too many", 5, 2},
      {"type 0", 2, 0},
      {"type 53", 2, 53},
      {"input1 beyond the blocks", 11, 3},
      {"negative input1", 11, 0xFFFF},
      {"input2 beyond the blocks", 12, 3},
      {"input2 on a one-input type", 4, 2},
      {"source block beyond the blocks", 20, 3},
      {"negative source block", 20, 0xFFFE},
      {"direction 0", 21, 0},
      {"direction 5", 21, 5},
      {"direction with a high byte", 21, 0x0101},
  };
  {
    // The unchanged image must decode, or the refusals below could have some other cause than the
    // one changed word.
    std::vector<BlockNode> blocks;
    std::vector<LinkSegment> links;
    countingAllocations = true;
    const bool decoded = decodeModel(bytesOf(good), blocks, links);
    countingAllocations = false;
    ASSERT_TRUE(decoded);
  }
  for (const Case& c : cases) {
    std::vector<uint16_t> words = good;
    words[c.word] = c.value;
    // Built before counting starts, because bytesOf allocates too.
    const std::vector<uint8_t> image = bytesOf(words);
    // Holds a known block, to show that a refused image leaves the caller's vector as it was.
    std::vector<BlockNode> blocks{block(43, 0, 0, 1, 2, {3.0f})};
    std::vector<LinkSegment> links;
    allocatedBytes = 0;
    countingAllocations = true;
    const bool decoded = decodeModel(image, blocks, links);
    // Counting ends before the checks, whose messages may allocate memory.
    countingAllocations = false;
    EXPECT_FALSE(decoded) << c.what;
    EXPECT_EQ(allocatedBytes, 0u) << c.what;
    ASSERT_EQ(blocks.size(), 1u) << c.what;
    EXPECT_EQ(blocks[0].params, std::vector<float>{3.0f}) << c.what;
  }
}

TEST_F(ModelFileTest, CountsAllocationsOfAGoodDecode) {
  // Guards the allocation test above: the counter does see a decode's memory.
  buildFeedbackModel();
  const std::vector<uint8_t> image = encodeModel(programEngine());
  std::vector<BlockNode> blocks;
  std::vector<LinkSegment> links;
  allocatedBytes = 0;
  countingAllocations = true;
  const bool decoded = decodeModel(image, blocks, links);
  countingAllocations = false;
  ASSERT_TRUE(decoded);
  EXPECT_GT(allocatedBytes, 0u);
}

TEST_F(ModelFileTest, RefusesEveryTruncatedImage) {
  buildFeedbackModel();
  const std::vector<uint8_t> image = encodeModel(programEngine());
  for (std::size_t length = 0; length < image.size(); ++length) {
    std::vector<BlockNode> blocks;
    std::vector<LinkSegment> links;
    EXPECT_FALSE(decodeModel(std::span(image).first(length), blocks, links)) << length;
    EXPECT_TRUE(blocks.empty() && links.empty()) << length;
  }
}

TEST_F(ModelFileTest, LoadReplacesModelOnlyWithGoodFile) {
  buildFeedbackModel();
  const std::vector<uint8_t> feedback = encodeModel(programEngine());
  writeBytes(at("GOOD.TRX"), feedback);
  std::vector<uint8_t> bad = feedback;
  bad[2] = 0xFF;  // link count -1 + 0xFF00
  bad[3] = 0xFF;
  writeBytes(at("BAD.TRX"), bad);

  resetModel(programEngine());
  buildExampleModel();
  programEngine().modelStore.resultBlock[0] = 1;
  programEngine().modelStore.modelSaved = false;
  const std::vector<uint8_t> example = encodeModel(programEngine());

  EXPECT_EQ(loadModelFile(programEngine(), at("MISSING.TRX")), LoadOutcome::cannotOpen);
  EXPECT_EQ(encodeModel(programEngine()), example);
  EXPECT_EQ(loadModelFile(programEngine(), at("BAD.TRX")), LoadOutcome::badFile);
  EXPECT_EQ(encodeModel(programEngine()), example);
  EXPECT_EQ(programEngine().modelStore.resultBlock[0], 1);

  EXPECT_EQ(loadModelFile(programEngine(), at("GOOD.TRX")), LoadOutcome::loaded);
  EXPECT_EQ(encodeModel(programEngine()), feedback);
  EXPECT_EQ(programEngine().modelStore.resultBlock[0], 0);
  EXPECT_TRUE(programEngine().modelStore.modelChanged);
  EXPECT_FALSE(programEngine().modelStore.modelSaved);
  for (const BlockNode& b : programEngine().modelStore.blocks) EXPECT_EQ(b.auxIndex, 0);
}

std::size_t bytesAskedFor = 0;
bool countReads(FileOp op, const std::string&, std::size_t bytes) {
  if (op == FileOp::read) bytesAskedFor += bytes;
  return false;
}

TEST_F(ModelFileTest, LoadReadsNoFurtherThanCountsAllow) {
  struct Case {
    const char* what;
    std::vector<uint16_t> head;
    LoadOutcome outcome;
    std::size_t mostRead;
  };
  const Case cases[] = {
      // Bytes after the model were never read by the loader; they stay ignored.
      {"one block, then more",
       {1, 0, 13, 0, 0, 0, 0, 0},
       LoadOutcome::loaded,
       4 + 2 * (6 + 2 * 32767)},
      {"no blocks", {0, 0}, LoadOutcome::badFile, 65536},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = bytesOf(c.head);
    bytes.resize(4 << 20, 0);
    writeBytes(at("BIG.TRX"), bytes);
    bytesAskedFor = 0;
    setFileFault(countReads);
    EXPECT_EQ(loadModelFile(programEngine(), at("BIG.TRX")), c.outcome) << c.what;
    setFileFault(nullptr);
    EXPECT_LE(bytesAskedFor, c.mostRead) << c.what;
  }
}

TEST_F(ModelFileTest, LoadedFileSavesToIdenticalBytes) {
  buildFeedbackModel();
  writeBytes(at("IN.TRX"), encodeModel(programEngine()));
  resetModel(programEngine());
  ASSERT_EQ(loadModelFile(programEngine(), at("IN.TRX")), LoadOutcome::loaded);
  ASSERT_TRUE(saveModelFile(programEngine(), at("OUT.TRX")));
  EXPECT_EQ(readBytes(at("OUT.TRX")), readBytes(at("IN.TRX")));
}

TEST_F(ModelFileTest, BackupNameEndsAtFirstDotOfFileName) {
  struct Case {
    const char* name;
    const char* backup;
  };
  // The second row shows that the name is cut at the first dot, not the last, and the fourth that
  // a dot in the directory does not count.
  const Case cases[] = {{"MODEL.TRX", "MODEL.BAK"},
                        {"A.B.TRX", "A.BAK"},
                        {"PLANT", "PLANT.BAK"},
                        {"run.1/PLANT.TRX", "run.1/PLANT.BAK"}};
  for (const Case& c : cases) EXPECT_EQ(backupName(c.name), c.backup) << c.name;
}

TEST_F(ModelFileTest, SavingTwiceKeepsFirstFileAsBackup) {
  buildExampleModel();
  programEngine().modelStore.modelSaved = false;
  ASSERT_TRUE(saveModelFile(programEngine(), at("PLANT.TRX")));
  EXPECT_TRUE(programEngine().modelStore.modelSaved);
  EXPECT_FALSE(fs::exists(at("PLANT.BAK")));
  const std::vector<uint8_t> first = readBytes(at("PLANT.TRX"));
  EXPECT_EQ(first, encodeModel(programEngine()));

  writeBytes(at("PLANT.BAK"), {1, 2, 3});  // an older backup, to be replaced
  getBlock(programEngine(), 1).params[0] = 7.0f;
  ASSERT_TRUE(saveModelFile(programEngine(), at("PLANT.TRX")));
  EXPECT_EQ(readBytes(at("PLANT.BAK")), first);
  EXPECT_EQ(readBytes(at("PLANT.TRX")), encodeModel(programEngine()));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

// A file that is its own backup is never deleted to make room for "the old backup": saved
// under the backup name itself, or under a name that is a link to its backup file.
TEST_F(ModelFileTest, SavingAFileThatIsItsOwnBackupKeepsIt) {
  struct Case {
    const char* label;
    const char* saved;
    const char* linkTo;                // the saved name is a symbolic link to this file, or null
    std::vector<uint8_t> backupAfter;  // what PLANT.BAK then holds; empty: the new model
  } cases[] = {
      {"the backup name", "PLANT.BAK", nullptr, {}},
      {"a link to the backup", "PLANT.TRX", "PLANT.BAK", {9, 9, 9, 9}},
  };
  for (const Case& c : cases) {
    resetModel(programEngine());
    buildExampleModel();
    fs::remove_all(dir);
    fs::create_directories(dir);
    writeBytes(at("PLANT.BAK"), {9, 9, 9, 9});
    if (c.linkTo != nullptr) fs::create_symlink(c.linkTo, at(c.saved));
    ASSERT_TRUE(saveModelFile(programEngine(), at(c.saved))) << c.label;
    EXPECT_EQ(readBytes(at(c.saved)), encodeModel(programEngine())) << c.label;
    EXPECT_EQ(readBytes(at("PLANT.BAK")),
              c.backupAfter.empty() ? encodeModel(programEngine()) : c.backupAfter)
        << c.label;
  }
}

TEST_F(ModelFileTest, SavingEmptyModelWritesNothing) {
  EXPECT_FALSE(saveModelFile(programEngine(), at("EMPTY.TRX")));
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(ModelFileTest, FolderUnderAnyOfItsNamesFailsSaveAndKeepsEverything) {
  struct Case {
    const char* folder;  // an empty folder (remove() would take it) under this name
    bool oldFile;        // a PLANT.TRX file is there as well
  };
  const Case cases[] = {
      {"PLANT.TRX", false}, {"PLANT.BAK", true}, {"PLANT.TRX.$$$", true}, {"PLANT.TRX.$$$", false}};
  for (const Case& c : cases) {
    const std::string label = std::string(c.folder) + (c.oldFile ? " beside PLANT.TRX" : "");
    resetModel(programEngine());
    buildExampleModel();
    fs::remove_all(dir);
    fs::create_directories(dir / c.folder);
    if (c.oldFile) writeBytes(at("PLANT.TRX"), {9, 9, 9, 9});
    programEngine().modelStore.modelSaved = false;
    EXPECT_FALSE(saveModelFile(programEngine(), at("PLANT.TRX"))) << label;
    EXPECT_FALSE(programEngine().modelStore.modelSaved) << label;
    EXPECT_TRUE(fs::is_directory(dir / c.folder)) << label;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()),
              c.oldFile ? 2 : 1)
        << label << ": nothing renamed or added";
    if (c.oldFile) {
      EXPECT_EQ(readBytes(at("PLANT.TRX")), (std::vector<uint8_t>{9, 9, 9, 9})) << label;
    }
  }
}

// One file step of Save made to fail on its n-th call.
struct Fault {
  FileOp step = FileOp::open;
  int call = 0;
  int calls = 0;
};
// Global because the replacements below are plain functions and have nowhere else to keep state.
Fault fault;

bool failTheChosenCall(FileOp op, const std::string&, std::size_t) {
  return op == fault.step && ++fault.calls == fault.call;
}

TEST_F(ModelFileTest, FailedSaveStepKeepsOldFileAndModel) {
  const Fault cases[] = {{FileOp::open, 1},   {FileOp::write, 1},  {FileOp::close, 1},
                         {FileOp::remove, 1}, {FileOp::rename, 1}, {FileOp::rename, 2}};
  const char* const stepNames[] = {"open",  "read",   "write",  "seek",
                                   "close", "rename", "remove", "print"};
  for (const Fault& c : cases) {
    const std::string label =
        std::string(stepNames[int(c.step)]) + " call " + std::to_string(c.call);
    resetModel(programEngine());
    buildExampleModel();
    fs::remove_all(dir);
    fs::create_directories(dir);
    writeBytes(at("PLANT.TRX"), {9, 9, 9, 9});
    writeBytes(at("PLANT.BAK"), {8, 8});
    programEngine().modelStore.modelSaved = false;
    const std::vector<uint8_t> model = encodeModel(programEngine());

    fault = c;
    setFileFault(failTheChosenCall);
    EXPECT_FALSE(saveModelFile(programEngine(), at("PLANT.TRX"))) << label;
    setFileFault(nullptr);

    EXPECT_GE(fault.calls, c.call) << label << ": the step was not reached";
    EXPECT_FALSE(programEngine().modelStore.modelSaved) << label;
    EXPECT_EQ(encodeModel(programEngine()), model) << label;
    const bool oldKept = readBytes(at("PLANT.TRX")) == std::vector<uint8_t>{9, 9, 9, 9} ||
                         readBytes(at("PLANT.BAK")) == std::vector<uint8_t>{9, 9, 9, 9};
    EXPECT_TRUE(oldKept) << label;
    EXPECT_FALSE(fs::exists(at("PLANT.TRX.$$$"))) << label;
  }
}

}  // namespace
}  // namespace trox

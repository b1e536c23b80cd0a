#include <gtest/gtest.h>

#include <bit>
#include <limits>

#include "model/model_file.h"
#include "model/model_store.h"
#include "run_batch.h"
#include "session/program_engine.h"

namespace trox {
namespace {

namespace fs = std::filesystem;

// A model whose floats test every corner of the conversion.
std::vector<uint8_t> awkwardModelImage() {
  resetModel(programEngine());
  BlockNode source;
  source.type = 13;
  source.x = -300;
  source.y = 7;
  source.params = {std::bit_cast<float>(0x7FA12345u),        -0.0f,
                   std::numeric_limits<float>::denorm_min(), 0.1f,
                   -std::numeric_limits<float>::infinity(),  std::bit_cast<float>(0xFFC00000u)};
  BlockNode gain;
  gain.type = 43;
  gain.input1 = 1;
  gain.params = {3.4028235e38f};
  appendBlock(programEngine(), source);
  appendBlock(programEngine(), gain);
  appendLink(programEngine(), LinkSegment{-1, 2, -3, 4, 1, directionLeft});
  std::vector<uint8_t> image = encodeModel(programEngine());
  resetModel(programEngine());
  return image;
}

TEST(ConvertCommand, TrxThroughJsonComesBackByteForByte) {
  const fs::path dir = testDirectory();
  const std::vector<uint8_t> image = awkwardModelImage();
  writeFileBytes(dir / "IN.TRX", image);

  const BatchResult toJson = runBatch({"convert", "IN.TRX", "MODEL.JSON"}, dir);
  ASSERT_EQ(toJson.exitCode, 0) << toJson.err;
  const std::vector<uint8_t> json = readFileBytes(dir / "MODEL.JSON");
  // JSON has no NaN, so the bits travel as a quoted string, which is how the payload survives the
  // way back.
  EXPECT_NE(std::string(json.begin(), json.end()).find("\"nan:0x7FA12345\""), std::string::npos);

  const BatchResult back = runBatch({"convert", "MODEL.JSON", "OUT.TRX"}, dir);
  ASSERT_EQ(back.exitCode, 0) << back.err;
  EXPECT_EQ(readFileBytes(dir / "OUT.TRX"), image);
  EXPECT_TRUE(toJson.out.empty() && back.out.empty());
}

TEST(ConvertCommand, JsonExampleGivesDocumentedWords) {
  const fs::path dir = testDirectory();
  writeFileText(dir / "one.json", R"({"blocks":[{"type":2,"input1":0,"input2":0,"x":100,"y":50,
      "params":[1,0]}],"links":[{"x1":150,"y1":57,"x2":185,"y2":57,"sourceBlock":1,"direction":1}]})");
  const BatchResult result = runBatch({"convert", "one.json", "ONE.TRX"}, dir);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  // The leading pair stands for one block and one link. Floats are stored low word first: 1.0f is
  // 0x3F800000 and appears as 0x0000, 0x3F80, followed by two zero words for the second parameter.
  // The last six words are the link in the order of its JSON fields.
  const uint16_t words[] = {1,      1,      2,      0,   0,  2,   100, 50, 0x0000,
                            0x3F80, 0x0000, 0x0000, 150, 57, 185, 57,  1,  1};
  std::vector<uint8_t> expected;
  // Each word goes out low byte first, so 0x3F80 becomes 0x80, 0x3F and the 18 words make 36
  // bytes.
  for (uint16_t w : words) {
    expected.push_back(static_cast<uint8_t>(w & 0xFF));
    expected.push_back(static_cast<uint8_t>(w >> 8));
  }
  EXPECT_EQ(readFileBytes(dir / "ONE.TRX"), expected);
}

TEST(ConvertCommand, WritingOverTrxKeepsOldFileAsBackup) {
  const fs::path dir = testDirectory();
  const std::vector<uint8_t> image = awkwardModelImage();
  writeFileBytes(dir / "IN.TRX", image);
  // These four bytes need not be a model: the old file is expected in OUT.BAK exactly as it was.
  writeFileBytes(dir / "OUT.TRX", {1, 2, 3, 4});
  const BatchResult result = runBatch({"convert", "IN.TRX", "OUT.TRX"}, dir);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(readFileBytes(dir / "OUT.TRX"), image);
  EXPECT_EQ(readFileBytes(dir / "OUT.BAK"), (std::vector<uint8_t>{1, 2, 3, 4}));
}

TEST(ConvertCommand, FolderOfTheOutputNameIsAWriteErrorThatKeepsIt) {
  for (const char* out : {"OUT.TRX", "OUT.json"}) {
    const fs::path dir = testDirectory();
    writeFileBytes(dir / "IN.TRX", awkwardModelImage());
    fs::create_directory(dir / out);
    const BatchResult result = runBatch({"convert", "IN.TRX", out}, dir);
    EXPECT_EQ(result.exitCode, 5) << out;
    EXPECT_EQ(linesOf(result.err),
              std::vector<std::string>{std::string("error 1 file ") + out + ": not a regular file"});
    EXPECT_TRUE(fs::is_directory(dir / out)) << out;
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2) << out;
  }
}

TEST(ConvertCommand, WriteBeyondTheFileSizeLimitIsAWriteErrorThatKeepsTheOldFile) {
  // 300 gains: 2 (2 + 300 x 8) bytes, beyond a limit of 4096 bytes.
  std::string json = R"({"blocks":[)";
  for (int i = 0; i < 300; ++i) json += std::string(i > 0 ? "," : "") + R"({"type":43,"params":[1]})";
  json += "]}";
  for (const char* out : {"OUT.TRX", "OUT.json"}) {
    const fs::path dir = testDirectory();
    writeFileText(dir / "IN.json", json);
    writeFileBytes(dir / out, {1, 2, 3});
    const BatchResult result = runBatch({"convert", "IN.json", out}, dir, 4096);
    EXPECT_EQ(result.exitCode, 5) << out << " (153 is the signal of the limit)";
    EXPECT_EQ(linesOf(result.err),
              std::vector<std::string>{std::string("error 1 file ") + out + ": cannot write"});
    EXPECT_EQ(readFileBytes(dir / out), (std::vector<uint8_t>{1, 2, 3})) << out;
    EXPECT_FALSE(fs::exists(dir / (std::string(out) + ".$$$"))) << out;
  }
}

TEST(ConvertCommand, RefusedInputNamesFileAndWritesNothing) {
  struct Case {
    const char* in;
    std::vector<uint8_t> bytes;  // empty = the file does not exist
    const char* out;
    const char* line;
  };
  const std::string badJson = R"({"blocks":[{"type":99}]})";
  // The model without blocks is the odd one out: its JSON reads well, and the error names the
  // output file because the refusal comes from writing it.
  const Case cases[] = {
      {"NOPE.TRX", {}, "OUT.json", "error 1 file NOPE.TRX: cannot open"},
      {"NOPE.json", {}, "OUT.TRX", "error 1 file NOPE.json: cannot open"},
      {"BAD.TRX", {1, 0, 0, 0}, "OUT.json", "error 1 file BAD.TRX: bad model file"},
      {"BAD.json",
       {badJson.begin(), badJson.end()},
       "OUT.TRX",
       "error 1 file BAD.json: bad model: block 1: \"type\" = 99 outside 1..52"},
      {"EMPTY.json",
       {'{', '"', 'b', 'l', 'o', 'c', 'k', 's', '"', ':', '[', ']', '}'},
       "OUT.TRX",
       "error 1 file OUT.TRX: a model without blocks"},
  };
  for (const Case& c : cases) {
    const fs::path dir = testDirectory();
    // Empty bytes mean no file at all, so this table cannot describe an input file of zero length.
    if (!c.bytes.empty()) writeFileBytes(dir / c.in, c.bytes);
    const BatchResult result = runBatch({"convert", c.in, c.out}, dir);
    EXPECT_EQ(result.exitCode, 3) << c.in;
    // Comparing the whole list also fails the case when a second error line is printed.
    EXPECT_EQ(linesOf(result.err), std::vector<std::string>{c.line}) << c.in;
    EXPECT_FALSE(fs::exists(dir / c.out)) << c.in;
  }
}

}  // namespace
}  // namespace trox

/*
 * Builds picture files from text drawings and a console font, then checks them through the
 * program's loader. One generator, art, draws both the sources and the expected pixels, and the
 * size functions tell each picture's width and height, so nothing has to be stored between writing
 * and checking. Glyphs are compared with the bytes of the font itself. The last test skips the
 * tool and patches a file in memory to reach the loader's own refusals.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "model/picture_file.h"
#include "platform/image.h"
#include "tool_run.h"

namespace trox {
namespace {

// The tool and fontGlyph both read this file, so the tests that run the tool need it installed.
constexpr const char* fontPath = "/usr/share/console-cyrillic/866_8x8.psf";

// A test picture of w x h pixels with a pattern that tells the pictures apart.
std::string art(int w, int h, int seed) {
  std::string rows;
  for (int y = 0; y < h; ++y) {
    // Two of the five remainders give ink. With seed 1, x = 0 gives 1 and is set, x = 1 gives 8 %
    // 5 = 3 and is clear. Seeds that differ by 5 draw the same pattern, so there the sizes tell
    // the pictures apart.
    for (int x = 0; x < w; ++x) rows += (x * 7 + y * 3 + seed) % 5 < 2 ? '#' : '.';
    rows += '\n';
  }
  return rows;
}

// Widths run from 3 to 31 and heights from 1 to 20, starting over at t = 29 and t = 20. Most
// widths are no multiple of 8, which exercises partly filled bytes.
int blockW(int t) { return 3 + t % 29; }
int blockH(int t) { return 1 + t % 20; }
int cursorW(int k) { return 4 + k; }
int cursorH(int k) { return 7 - k; }

// All 57 pictures, cursors in a second file.
std::vector<std::string> writeSources(const ScratchDir& dir) {
  // Blocks are written from 52 down to 1 while the offsets are expected to rise from type 1, so
  // the tool has to sort them. Blank lines separate the blocks but not the cursors; both forms
  // must be accepted.
  std::string blocks = "// blocks\n";
  for (int t = 52; t >= 1; --t)
    blocks += "block " + std::to_string(t) + "\n" + art(blockW(t), blockH(t), t) + "\n";
  std::string cursors;
  for (int k = 0; k < 5; ++k)
    cursors += "cursor " + std::to_string(k) + "\n" + art(cursorW(k), cursorH(k), 100 + k);
  return {dir.write("blocks.txt", blocks), dir.write("cursors.txt", cursors)};
}

// Skips the 4-byte header of the font and takes 8 bytes, one per pixel row: character 65 is bytes
// 524 to 531.
std::vector<unsigned char> fontGlyph(int ch) {
  const std::vector<unsigned char> font = readBytes(fontPath);
  return std::vector<unsigned char>(font.begin() + 4 + 8 * ch, font.begin() + 12 + 8 * ch);
}

// A failed ASSERT leaves only this helper; the calling test goes on with its next picture.
void expectPicture(const uint8_t* image, int w, int h, int seed, const std::string& name) {
  ASSERT_EQ(imageWidth(image), w) << name;
  ASSERT_EQ(imageHeight(image), h) << name;
  const std::string rows = art(w, h, seed);
  // Each row of the drawing ends in a newline, hence the stride w + 1: for w = 4, the pixel at x =
  // 1, y = 2 is character 11.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      ASSERT_EQ(imagePixel(image, x, y), rows[y * (w + 1) + x] == '#' ? 1 : 0)
          << name << " at " << x << "," << y;
}

class BuildPictures : public ::testing::Test {
 protected:
  void TearDown() override { resetPictures(); }
  ScratchDir dir;
  std::string out = dir.file("trox.pic");
};

TEST_F(BuildPictures, PicturesReadBackThroughTheLoader) {
  std::vector<std::string> args{out, fontPath};
  for (const std::string& s : writeSources(dir)) args.push_back(s);
  // The option is given after the sources; without it the code page is 0, as the next test checks.
  args.insert(args.end(), {"--code-page", "2"});
  const ToolResult r = runTool(dir, BUILD_PICTURES, args);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_EQ(std::filesystem::file_size(out), 97u * 128u);

  ASSERT_EQ(loadPictures(out), PictureFileResult::ok);
  EXPECT_EQ(pictures.initialCodePage, 2);
  // Pictures must lie without gaps, so each offset is the sum of the sizes before it. The cursors
  // carry on from the end of block 52 with the same sum.
  uint32_t expectedOffset = 0;
  for (int t = 1; t <= 52; ++t) {
    EXPECT_EQ(pictures.blockOffset[t], expectedOffset) << "block " << t;
    EXPECT_EQ(blockWidth(t), blockW(t)) << "block " << t;
    EXPECT_EQ(blockHeight(t), blockH(t)) << "block " << t;
    expectPicture(blockPicture(t), blockW(t), blockH(t), t, "block " + std::to_string(t));
    expectedOffset += imageBytes(blockW(t), blockH(t));
  }
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(pictures.cursorOffset[k], expectedOffset) << "cursor " << k;
    EXPECT_EQ(cursorWidth(k), cursorW(k));
    EXPECT_EQ(cursorHeight(k), cursorH(k));
    expectPicture(cursorPicture(k), cursorW(k), cursorH(k), 100 + k, "cursor " + std::to_string(k));
    expectedOffset += imageBytes(cursorW(k), cursorH(k));
  }
}

TEST_F(BuildPictures, GlyphCodesShowTheCharactersTheyStandFor) {
  std::vector<std::string> args{out, fontPath};
  for (const std::string& s : writeSources(dir)) args.push_back(s);
  ASSERT_EQ(runTool(dir, BUILD_PICTURES, args).exitCode, 0);
  ASSERT_EQ(loadPictures(out), PictureFileResult::ok);
  EXPECT_EQ(pictures.initialCodePage, 0);
  struct Case {
    int code;
    int cp866;  // the font character the glyph must show
  };
  // Some codes show their own character and others a different one. Two codes may share a
  // character: 149 and 235 both show 161, and 161 and 175 both show 175.
  const Case cases[] = {
      {1, 1},     {65, 65},   {72, 72},   {97, 97},   {128, 129}, {129, 131},
      {136, 143}, {148, 159}, {149, 161}, {161, 175}, {162, 226}, {174, 239},
      {175, 175}, {176, 176}, {224, 224}, {235, 161}, {240, 240}, {255, 255},
  };
  for (const Case& c : cases) {
    const uint8_t* image = glyphImage(static_cast<uint8_t>(c.code));
    ASSERT_EQ(imageWidth(image), 8) << c.code;
    ASSERT_EQ(imageHeight(image), 8) << c.code;
    // The pixel rows of a glyph follow 4 bytes of its image, one byte per row of 8 pixels, and
    // must equal the font's rows bit for bit.
    const std::vector<unsigned char> rows = fontGlyph(c.cp866);
    for (int y = 0; y < 8; ++y)
      EXPECT_EQ(image[4 + y], rows[y]) << "glyph " << c.code << " row " << y;
  }
  // Glyph code c starts at byte 14 (c - 1) of the file.
  const std::vector<unsigned char> file = readBytes(out);
  EXPECT_EQ(file[0], 8);
  // For code 255 that start is 14 * 254 = 3556, so its first pixel row is byte 3560.
  EXPECT_EQ(file[14 * 254 + 4], fontGlyph(255)[0]);
}

TEST_F(BuildPictures, RefusesFaultySourcesAndWritesNothing) {
  const std::vector<std::string> all = writeSources(dir);
  struct Case {
    std::string extra;  // a third source added to the full set, or replacing the blocks
    bool replaceBlocks;
    const char* fault;
  };
  // At 255 x 255 this picture is still within the limit; the row added in the table below makes it
  // 256 high.
  std::string big = "block 1\n" + art(255, 255, 0);
  std::string twoBig;
  // A row of 200 pixels takes 25 bytes, so 170 rows take 4250. Block 1 fits into 8448 bytes, but
  // the second one brings the pixels alone to 8500, so the fault must name block 2.
  for (int t = 1; t <= 52; ++t)
    twoBig +=
        "block " + std::to_string(t) + "\n" + art(t <= 2 ? 200 : 1, t <= 2 ? 170 : 1, 0) + "\n";
  const Case cases[] = {
      {"block 3\n##\n", false, ":1: picture given twice"},
      {twoBig, true, "block 2 does not fit: the pictures need more than 8448 bytes"},
      {"block 1\n##\n#\n", true, ":3: row of another length"},
      {"block 1\n#x\n", true, ":2: a row holds only"},
      {"##\n", true, ":1: pixels outside a picture"},
      {"block 53\n#\n", true, ":1: block 1..52 or cursor 0..4"},
      {"cursor 5\n#\n", true, ":1: block 1..52 or cursor 0..4"},
      {"block 1\n#\n", true, "block 2 has no picture"},
      {big + art(255, 1, 0), true, "at most 255 x 255"},
  };
  for (const Case& c : cases) {
    const std::string extra = dir.write("extra.txt", c.extra);
    std::vector<std::string> args{out, fontPath};
    // A replacement stands in for the blocks only; the cursors stay, so the fault found is the one
    // in the extra source.
    if (c.replaceBlocks) {
      args.push_back(extra);
      args.push_back(all[1]);
    } else {
      args.insert(args.end(), all.begin(), all.end());
      args.push_back(extra);
    }
    const ToolResult r = runTool(dir, BUILD_PICTURES, args);
    EXPECT_EQ(r.exitCode, 1) << c.fault;
    EXPECT_NE(r.errors.find(c.fault), std::string::npos) << c.fault << " gave: " << r.errors;
    EXPECT_FALSE(std::filesystem::exists(out)) << c.fault;
  }
}

// Picture files made in code, for the loader's own refusals.
TEST(PictureFile, LoaderRefusesShortFilesAndPicturesBeyondTheArea) {
  // All zeros means that every picture has size 0, so each offset below comes only from the sizes
  // patched in. The first call passes one byte less than the full length.
  std::vector<uint8_t> file(97 * 128, 0);
  PictureStore store;
  EXPECT_EQ(parsePictures(file.data(), file.size() - 1, store), PictureFileResult::tooShort);
  // The size table starts at byte 12160 and holds two bytes per picture, low byte first, beginning
  // with type 1.
  const std::size_t sizes = 95 * 128;
  file[sizes] = 100;      // type 1: 100 bytes
  file[sizes + 2] = 120;  // type 2: 120 bytes
  ASSERT_EQ(parsePictures(file.data(), file.size(), store), PictureFileResult::ok);
  EXPECT_EQ(store.blockOffset[2], 100u);
  EXPECT_EQ(store.blockOffset[3], 220u);
  // The types after 2 have size 0, so the sum stays at 100 + 120 = 220 down to the last cursor.
  EXPECT_EQ(store.cursorOffset[4], 220u);
  file[sizes + 2 * 10] = 0x00;  // type 11 at 220: 8448 bytes reach past the area
  // High byte: 0x21 * 256 = 8448. That would just fill an empty area, so the refusal depends on
  // the offset 220 being added.
  file[sizes + 2 * 10 + 1] = 0x21;
  EXPECT_EQ(parsePictures(file.data(), file.size(), store), PictureFileResult::badSizes);
  EXPECT_EQ(loadPictures("/nonexistent/trox.pic"), PictureFileResult::missing);
}

}  // namespace
}  // namespace trox

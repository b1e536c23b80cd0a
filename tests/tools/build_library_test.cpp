#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cp866.h"
#include "tool_run.h"
#include "ui/block_library.h"
#include "ui/recoding.h"

namespace trox {
namespace {

// The glyph-code text the library holds for a UTF-8 source text.
std::string glyphs(const std::string& utf8) {
  std::string cp866;
  EXPECT_TRUE(utf8ToCp866(utf8, cp866)) << utf8;
  return cp866ToGlyphText(cp866);
}

class BuildLibrary : public ::testing::Test {
 protected:
  void TearDown() override { resetBlockLibrary(); }
  // The tool takes the output path first and the sources after it.
  ToolResult build(const std::vector<std::string>& sources) {
    std::vector<std::string> args{out};
    args.insert(args.end(), sources.begin(), sources.end());
    return runTool(dir, BUILD_LIBRARY, args);
  }
  ScratchDir dir;
  // Initialised from dir, so it must stay declared after it.
  std::string out = dir.file("trox.blc");
};

TEST_F(BuildLibrary, RecordsReadBackThroughTheLoader) {
  // Exactly at the limit of 20 characters but 37 bytes in UTF-8, so this passes only if characters
  // are counted, not bytes.
  const std::string caption20 = "Постоянная времени T";  // 20 characters
  const std::string line80(80, '-');
  std::string source = "# aperiodic link\ncount 3\ndefaults 1 0.25 -1.5e3\n";
  source += "caption Коэфф. усиления K\ncaption " + caption20 + "\ncaption Y0\n";
  source += "description\nАпериодическое звено\n\n  y = K u / (T s + 1)\n" + line80 + "\n";
  const std::string s3 = dir.write("03.txt", source);
  const std::string s40 = dir.write("40.txt", "count 0\ndescription\nМинимум входа\n");
  const ToolResult r = build({s3, s40});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  // Two sources still give 52 records, one for each block type.
  EXPECT_EQ(std::filesystem::file_size(out), 52u * libraryRecordBytes);

  ASSERT_TRUE(openBlockLibrary(out));
  BlockLibraryRecord rec;
  ASSERT_EQ(readLibraryRecord(3, rec), LibraryResult::ok);
  EXPECT_EQ(rec.paramCount, 3);
  // The source gives three defaults, with -1.5e3 read as -1500; the other four places must be
  // filled with zeros.
  const float defaults[7] = {1.0f, 0.25f, -1500.0f, 0, 0, 0, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(rec.defaults[i], defaults[i]) << "default " << i;
  EXPECT_EQ(rec.captions[0], glyphs("Коэфф. усиления K"));
  EXPECT_EQ(rec.captions[1], glyphs(caption20));
  EXPECT_EQ(rec.captions[2], "Y0");
  for (int i = 3; i < 7; ++i) EXPECT_EQ(rec.captions[i], "") << "caption " << i;
  // The blank source line counts as a line of the description. The eight strings not listed here
  // are empty, as the unused lines of the record must be.
  const std::string lines[12] = {glyphs("Апериодическое звено"), "", "  y = K u / (T s + 1)",
                                 line80};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(rec.description[i], lines[i]) << "line " << i;

  ASSERT_EQ(readLibraryRecord(40, rec), LibraryResult::ok);
  EXPECT_EQ(rec.paramCount, 0);
  EXPECT_EQ(glyphToCp866(rec.description[0]), glyphToCp866(glyphs("Минимум входа")));

  ASSERT_EQ(readLibraryRecord(17, rec), LibraryResult::ok);  // not given: empty
  EXPECT_EQ(rec.paramCount, 0);
  EXPECT_EQ(rec.description[0], "");
  EXPECT_EQ(readLibraryRecord(53, rec), LibraryResult::missingRecord);
  EXPECT_EQ(readLibraryRecord(52, rec), LibraryResult::ok);  // after a miss the file still reads
}

TEST_F(BuildLibrary, RefusesFaultySourcesAndWritesNothing) {
  struct Case {
    const char* name;
    std::string source;
    const char* fault;
  };
  const std::string head = "count 1\ndefaults 1\ncaption K\n";
  std::string thirteen = head + "description\n";
  for (int i = 0; i < 13; ++i) thirteen += "line\n";
  const Case cases[] = {
      {"05.txt", "count 1\ncaption Коэффициент усиления K\n",
       "caption of 22 characters, at most 20"},
      {"05.txt", head + "description\n" + std::string(81, 'w') + "\n",
       ":5: description line of 81"},
      {"05.txt", thirteen, ":17: more than 12 description lines"},
      {"05.txt", "count 8\n", ":1: count must be 0 to 7"},
      {"05.txt", "count 2\ncaption K\n", "2 parameters but 1 captions"},
      {"05.txt", "defaults 1\n", "no count"},
      {"05.txt", "count 1\ndefaults 1 x\ncaption K\n", ":2: a default is not a number"},
      {"05.txt", "count 1\ndefaults 1 2 3 4 5 6 7 8\ncaption K\n", "more than 7 defaults"},
      {"05.txt", "count 1\nparams 1\n", "unknown line 'params'"},
      {"53.txt", head, "name must be the block type"},
      {"five.txt", head, "name must be the block type"},
  };
  // Every case is built alone in the same folder, so an output file left by one of them would show
  // in its own check.
  for (const Case& c : cases) {
    const ToolResult r = build({dir.write(c.name, c.source)});
    EXPECT_EQ(r.exitCode, 1) << c.source;
    EXPECT_NE(r.errors.find(c.fault), std::string::npos) << c.source << " gave: " << r.errors;
    EXPECT_FALSE(std::filesystem::exists(out)) << c.source;
    std::filesystem::remove(dir.file(c.name));
  }
}

TEST(BlockLibrary, ReadWithoutAnOpenFileIsRefused) {
  // Closes whatever another test may have left open, so the result does not depend on the order of
  // the tests.
  resetBlockLibrary();
  BlockLibraryRecord rec;
  EXPECT_EQ(readLibraryRecord(3, rec), LibraryResult::notOpen);
  EXPECT_FALSE(openBlockLibrary("/nonexistent/trox.blc"));
}

}  // namespace
}  // namespace trox

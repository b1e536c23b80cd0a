/*
 * Runs the message builder on numbered text lines and reads the records back through the message
 * file the program uses. The sources are UTF-8 and the records are CP866, so expected texts are
 * converted first. Refused input must give exit code 1 and a message on stderr that names the
 * fault; for faulty single sources the absence of an output file is checked too.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/cp866.h"
#include "tool_run.h"
#include "ui/message_file.h"

namespace trox {
namespace {

std::string cp866(const std::string& utf8) {
  std::string out;
  EXPECT_TRUE(utf8ToCp866(utf8, out)) << utf8;
  return out;
}

class BuildMessages : public ::testing::Test {
 protected:
  void TearDown() override { resetMessageFile(); }
  ScratchDir dir;
};

TEST_F(BuildMessages, RecordsReadBackThroughTheMessageFile) {
  const std::string long78(78, 'x');
  // Comment and blank lines make no record, while a bare "3" makes an empty one. Only the first
  // space after a number separates: the four spaces after 5 leave three in the text. The CR before
  // the line end is dropped.
  const std::string first = dir.write("a.txt",
                                      "# start screen\n"
                                      "1 Система моделирования ТРОКС\n"
                                      "\n"
                                      "3\n"
                                      "5    отступ и Latin ─┘\r\n");
  // Records need not come in order, within a source or across sources; 78 characters is the
  // longest text accepted.
  const std::string second = dir.write("b.txt", "7 " + long78 + "\n4 Ёж\n");
  const std::string out = dir.file("trox.hlp");
  const ToolResult r = runTool(dir, BUILD_MESSAGES, {out, first, second});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  // The highest number sets the size: 7 records, with 2 and 6, which no source gives, stored as
  // empty.
  EXPECT_EQ(std::filesystem::file_size(out), 7u * messageRecordBytes);

  ASSERT_TRUE(openMessageFile(out));
  struct Case {
    int n;
    std::string text;
  };
  // Record 8 lies past the end and reads as a notice, not as an empty text.
  const Case cases[] = {
      {1, cp866("Система моделирования ТРОКС")},
      {2, ""},
      {3, ""},
      {4, cp866("Ёж")},
      {5, cp866("   отступ и Latin ─┘")},
      {6, ""},
      {7, long78},
      {8, "TROX.HLP[8] - no such record."},
  };
  for (const Case& c : cases) EXPECT_EQ(getRecord(c.n), c.text) << "record " << c.n;
}

TEST_F(BuildMessages, RefusesFaultySourcesAndWritesNothing) {
  struct Case {
    const char* source;
    const char* fault;  // part of the message on stderr
  };
  // The case table keeps bare pointers from c_str(), so these strings need names and must outlive
  // it.
  const std::string long79(79, 'y');
  const std::string tooLong = "12 " + long79 + "\n";
  const std::string cyrillicTooLong =
      "12 " + std::string(39, 'z') + "ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ\n";
  const Case cases[] = {
      {tooLong.c_str(), ":1: record 12 is 79 characters"},
      {cyrillicTooLong.c_str(), "at most 78"},
      {"5 a\n5 b\n", ":2: record 5 given twice"},
      {"five text\n", ":1: expected a record number"},
      {"5text\n", ":1: expected a record number"},
      {"0 zero\n", "out of range"},
      {"6 цена €\n", "not expressible in CP866"},
  };
  for (const Case& c : cases) {
    const std::string source = dir.write("bad.txt", c.source);
    const std::string out = dir.file("bad.hlp");
    const ToolResult r = runTool(dir, BUILD_MESSAGES, {out, source});
    EXPECT_EQ(r.exitCode, 1) << c.source;
    EXPECT_NE(r.errors.find(c.fault), std::string::npos) << c.source << " gave: " << r.errors;
    EXPECT_FALSE(std::filesystem::exists(out)) << c.source;
  }
}

// Duplicates are looked for across all sources together, and the message points to the second
// occurrence with its file and line.
TEST_F(BuildMessages, SameNumberInTwoSourcesIsRefused) {
  const std::string a = dir.write("a.txt", "10 first\n");
  const std::string b = dir.write("b.txt", "10 second\n");
  const ToolResult r = runTool(dir, BUILD_MESSAGES, {dir.file("x.hlp"), a, b});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.errors.find("b.txt:1: record 10 given twice"), std::string::npos) << r.errors;
}

TEST_F(BuildMessages, OutputThatCannotBeCreatedIsAFailure) {
  // The source is good, so the failure can only come from the output: dir.file joins names and
  // creates no folders.
  const std::string source = dir.write("a.txt", "1 text\n");
  const ToolResult r = runTool(dir, BUILD_MESSAGES, {dir.file("no/such/dir/trox.hlp"), source});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.errors.find("cannot create"), std::string::npos) << r.errors;
}

}  // namespace
}  // namespace trox

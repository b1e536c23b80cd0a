#include "ui/message_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/files.h"
#include "ui/recoding.h"

namespace trox {
namespace {

int seekCalls = 0;
bool failReads = false;
bool countSeeksAndFailReads(FileOp op, const std::string&, std::size_t) {
  if (op == FileOp::seek) ++seekCalls;
  return op == FileOp::read && failReads;
}

// A message file of `records` records; record n reads "R<n>", with filler after the text.
std::FILE* makeFile(int records) {
  std::FILE* file = std::tmpfile();
  for (int n = 1; n <= records; ++n) {
    unsigned char record[messageRecordBytes];
    // The filler would show up in the text if the length byte were ignored.
    for (unsigned char& b : record) b = 'z';
    const std::string text = "R" + std::to_string(n);
    record[0] = static_cast<unsigned char>(text.size());
    text.copy(reinterpret_cast<char*>(record + 1), text.size());
    std::fwrite(record, 1, sizeof record, file);
  }
  std::rewind(file);
  return file;
}

class MessageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetMessageFile();
    resetRecoding();
    setFileFault(countSeeksAndFailReads);
    failReads = false;
  }
  void TearDown() override {
    setFileFault(nullptr);
    resetMessageFile();
    resetRecoding();
  }
  void attach(int records) {
    attachMessageFile(makeFile(records));
    seekCalls = 0;
  }
};

TEST_F(MessageFileTest, SequentialReadsNeverSeekAndABackwardReadDoes) {
  attach(200);
  EXPECT_EQ(getRecord(1), "R1");
  EXPECT_EQ(seekCalls, 0);
  EXPECT_EQ(getRecord(170), "R170");
  EXPECT_EQ(seekCalls, 1);
  // After 170 the file already stands at 171, so these three reads cost no seek.
  for (int n = 171; n <= 173; ++n) EXPECT_EQ(getRecord(n), "R" + std::to_string(n));
  EXPECT_EQ(seekCalls, 1);
  EXPECT_EQ(getRecord(170), "R170");
  EXPECT_EQ(seekCalls, 2);
  EXPECT_EQ(getRecord(170), "R170");  // the position is now 170: seek again
  EXPECT_EQ(seekCalls, 3);
}

TEST_F(MessageFileTest, RecordBeyondTheEndGivesTheFallbackAndKeepsThePosition) {
  attach(100);
  EXPECT_EQ(getRecord(100), "R100");
  EXPECT_EQ(seekCalls, 1);
  EXPECT_EQ(getRecord(101), "TROX.HLP[101] - no such record.");
  EXPECT_EQ(seekCalls, 1);  // already at record 100
  EXPECT_EQ(getRecord(101), "TROX.HLP[101] - no such record.");
  EXPECT_EQ(seekCalls, 1);
  // 5000 does not follow 100 and costs the second seek; going back to 7 costs the third, and 8
  // comes next without one.
  EXPECT_EQ(getRecord(5000), "TROX.HLP[5000] - no such record.");
  EXPECT_EQ(seekCalls, 2);
  EXPECT_EQ(getRecord(7), "R7");
  EXPECT_EQ(getRecord(8), "R8");
  EXPECT_EQ(seekCalls, 3);
}

TEST_F(MessageFileTest, TextIsTheLengthPrefixCutTo78) {
  std::FILE* file = std::tmpfile();
  unsigned char record[messageRecordBytes];
  for (int i = 0; i < 79; ++i) record[i] = static_cast<unsigned char>('0' + i % 10);
  // 200 is more than the 78 bytes of text a record holds, so it is cut and the fourth record reads
  // the same as the third.
  const unsigned char lengths[] = {0, 5, 78, 200};
  for (unsigned char length : lengths) {
    record[0] = length;
    std::fwrite(record, 1, sizeof record, file);
  }
  std::rewind(file);
  attachMessageFile(file);
  const std::string full(reinterpret_cast<const char*>(record + 1), 78);
  EXPECT_EQ(getRecord(1), "");
  EXPECT_EQ(getRecord(2), full.substr(0, 5));
  EXPECT_EQ(getRecord(3), full);
  EXPECT_EQ(getRecord(4), full);
}

TEST_F(MessageFileTest, PartialLastRecordCountsAsMissing) {
  std::FILE* file = makeFile(3);
  std::fseek(file, 0, SEEK_END);
  // The length 2 and both characters are there, yet the record is not full size, so it must not be
  // returned.
  std::fwrite("\x02xy", 1, 3, file);
  std::rewind(file);
  attachMessageFile(file);
  EXPECT_EQ(getRecord(3), "R3");
  EXPECT_EQ(getRecord(4), "TROX.HLP[4] - no such record.");
}

TEST_F(MessageFileTest, FailedReadGivesTheFallbackAndTheNextFetchSeeks) {
  attach(10);
  failReads = true;
  EXPECT_EQ(getRecord(1), "TROX.HLP[1] - no such record.");
  failReads = false;
  EXPECT_EQ(getRecord(2), "R2");
  // Had the failed record 1 counted as read, record 2 would have been next and needed no seek.
  EXPECT_EQ(seekCalls, 1);
}

TEST_F(MessageFileTest, WithoutAFileEveryRecordIsTheFallback) {
  EXPECT_FALSE(openMessageFile("/nonexistent/trox.hlp"));
  EXPECT_EQ(getRecord(21), "TROX.HLP[21] - no such record.");
  EXPECT_EQ(getRecord(0), "TROX.HLP[0] - no such record.");
}

TEST_F(MessageFileTest, GetMessageRecodesForTheDisplay) {
  std::FILE* file = std::tmpfile();
  unsigned char record[messageRecordBytes] = {3, 0x8f, 0xe0, '1'};  // "Пр1"
  std::fwrite(record, 1, sizeof record, file);
  std::rewind(file);
  attachMessageFile(file);
  recoding.displayCodePage = 3;
  // The literal is split because a hex escape takes in all hex digits that follow: written
  // together, the 1 would become part of \xe0.
  EXPECT_EQ(getMessage(1), recodeText("\x8f\xe0"
                                      "1",
                                      3));
  // The display code page is still 3 here, so the unchanged bytes show that getRecord does not
  // recode.
  EXPECT_EQ(getRecord(1),
            "\x8f\xe0"
            "1");
}

}  // namespace
}  // namespace trox

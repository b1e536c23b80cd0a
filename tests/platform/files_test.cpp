#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

#include "platform_test_support.h"

namespace trox {
namespace {

// Reads in binary mode, so that line ends are compared exactly as they were written.
std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(Files, RecordFileSeeksReadsAndKnowsItsEnd) {
  resetPlatformForTest();
  std::string path = tempPath("records.dat");
  RecordFile file;
  ASSERT_TRUE(openRecordFile(file, path, 4, FileMode::create));
  for (char c : {'a', 'b', 'c'}) {
    char record[4] = {c, c, c, c};
    ASSERT_TRUE(writeRecord(file, record));
  }
  EXPECT_EQ(recordCount(file), 3u);
  ASSERT_TRUE(seekRecord(file, 1));
  EXPECT_EQ(recordPosition(file), 1u);
  char record[4];
  ASSERT_TRUE(readRecord(file, record));
  EXPECT_EQ(std::memcmp(record, "bbbb", 4), 0);
  // Reading record 1 moved the position to 2, and one of the three records is still unread.
  EXPECT_FALSE(atEof(file));
  ASSERT_TRUE(readRecord(file, record));
  EXPECT_TRUE(atEof(file));
  EXPECT_FALSE(readRecord(file, record));
  EXPECT_EQ(record[0], 0) << "a short read leaves zeros";
  // Going back to overwrite record 0 must leave the records behind it as they were.
  ASSERT_TRUE(seekRecord(file, 0));
  ASSERT_TRUE(writeRecord(file, "zzzz"));
  EXPECT_TRUE(closeRecordFile(file));
  EXPECT_EQ(readWhole(path), "zzzzbbbbcccc");
}

TEST(Files, PartialLastRecordCountsAsEnd) {
  resetPlatformForTest();
  std::string path = tempPath("partial.dat");
  // The temporary stream closes at the end of this statement, so the 7 bytes are in the file
  // before it is opened below. They hold one whole record of 4; the 3 left over are not counted.
  std::ofstream(path, std::ios::binary) << "abcdefg";
  RecordFile file;
  ASSERT_TRUE(openRecordFile(file, path, 4, FileMode::read));
  EXPECT_EQ(recordCount(file), 1u);
  char record[4];
  EXPECT_TRUE(readRecord(file, record));
  EXPECT_TRUE(atEof(file));
  closeRecordFile(file);
  EXPECT_FALSE(openRecordFile(file, tempPath("missing.dat"), 4, FileMode::read));
}

TEST(Files, TextLinesWithCrLf) {
  resetPlatformForTest();
  std::string path = tempPath("lines.txt");
  RecordFile file;
  ASSERT_TRUE(openRecordFile(file, path, 1, FileMode::create));
  // The lines end in CR LF, in LF alone and at the end of the file; readLine must return all three
  // without their line ends.
  ASSERT_TRUE(writeText(file, "one\r\ntwo\nthree"));
  closeRecordFile(file);
  ASSERT_TRUE(openRecordFile(file, path, 1, FileMode::read));
  std::string line;
  std::vector<std::string> lines;
  while (readLine(file, line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three"}));
  closeRecordFile(file);
}

TEST(Files, FailureSeamFailsAfterGivenSuccesses) {
  resetPlatformForTest();
  std::string path = tempPath("seam.dat");
  RecordFile file;
  ASSERT_TRUE(openRecordFile(file, path, 2, FileMode::create));
  // One more write succeeds, then the rest fail.
  failFileOp(FileOp::write, 1);
  EXPECT_TRUE(writeRecord(file, "ab"));
  EXPECT_FALSE(writeRecord(file, "cd"));
  EXPECT_FALSE(writeRecord(file, "ef")) << "the failure lasts (a full disk stays full)";
  closeRecordFile(file);
  struct Case {
    FileOp op;
    bool (*call)(const std::string&);
  } cases[] = {
      {FileOp::open, [](const std::string& p) { return createFile(p); }},
      {FileOp::rename, [](const std::string& p) { return renameFile(p, p + ".bak"); }},
      {FileOp::remove, [](const std::string& p) { return removeFile(p); }},
  };
  for (const Case& c : cases) {
    // Clears the failure set by the previous case; otherwise createFile could fail here.
    resetPlatformForTest();
    ASSERT_TRUE(createFile(path));
    failFileOp(c.op);
    EXPECT_FALSE(c.call(path)) << "op " << int(c.op);
    EXPECT_TRUE(fileExists(path)) << "op " << int(c.op);
  }
  resetPlatformForTest();
  EXPECT_TRUE(renameFile(path, path + ".bak"));
  EXPECT_FALSE(fileExists(path));
  EXPECT_TRUE(removeFile(path + ".bak"));
}

// The fault rule is asked before every call with the host's name of the file, so a test can
// fail the calls on one file (a full disk under one folder) and leave the others alone.
std::vector<std::pair<FileOp, std::string>> faultCalls;
bool failWritesToFull(FileOp op, const std::string& hostName, std::size_t) {
  faultCalls.emplace_back(op, hostName);
  return op == FileOp::write && hostName.find("full") != std::string::npos;
}

TEST(Files, FaultRuleSeesEveryCallByTheHostsName) {
  resetPlatformForTest();
  const std::string folder = tempPath("");
  setFileFault(failWritesToFull);
  faultCalls.clear();
  RecordFile file;
  ASSERT_TRUE(openRecordFile(file, folder + "\xe1\xe5\xa5\xac\xa0", 1, FileMode::create));
  EXPECT_TRUE(writeText(file, "kept"));
  EXPECT_TRUE(closeRecordFile(file));
  EXPECT_TRUE(renameFile(folder + "\xe1\xe5\xa5\xac\xa0", folder + "full"));
  ASSERT_TRUE(openRecordFile(file, folder + "full", 1, FileMode::append));
  EXPECT_FALSE(writeText(file, "lost"));
  EXPECT_TRUE(closeRecordFile(file));
  EXPECT_EQ(readWhole(folder + "full"), "kept");
  EXPECT_TRUE(removeFile(folder + "full"));
  setFileFault(nullptr);
  const std::string scheme = folder + "схема", full = folder + "full";
  const std::vector<std::pair<FileOp, std::string>> expected = {
      {FileOp::open, scheme},   {FileOp::write, scheme}, {FileOp::close, scheme},
      {FileOp::rename, scheme}, {FileOp::open, full},    {FileOp::write, full},
      {FileOp::close, full},    {FileOp::remove, full},
  };
  EXPECT_EQ(faultCalls, expected);
}

// A program whose names come from its arguments (trox-batch) passes them to the host as they
// are: a UTF-8 name is not read as CP866 a second time.
TEST(Files, HostNamesPassUnchanged) {
  resetPlatformForTest();
  useHostFileNames();
  const std::string path = tempPath("схема.json");
  EXPECT_EQ(hostFileName(path), path);
  EXPECT_TRUE(replaceFileContents(path, "{}"));
  EXPECT_EQ(readWhole(path), "{}");
  EXPECT_TRUE(removeFile(path));
  files.names = FileNames::program;
}

// A whole file in one read, a pipe in pieces; a data file only when it is a regular file.
TEST(Files, WholeFilesAndDataFiles) {
  resetPlatformForTest();
  const std::string path = tempPath("whole.txt"), folder = tempPath("whole.d");
  std::ofstream(path, std::ios::binary) << "abc";
  std::filesystem::create_directories(folder);
  std::string bytes = "stale";
  EXPECT_EQ(readWholeFile(path, bytes), WholeFileRead::ok);
  EXPECT_EQ(bytes, "abc");
  EXPECT_EQ(readWholeFile(tempPath("missing.txt"), bytes), WholeFileRead::cannotOpen);
  EXPECT_EQ(readWholeFile(folder, bytes), WholeFileRead::readError);
  failFileOp(FileOp::read);
  EXPECT_EQ(readWholeFile(path, bytes), WholeFileRead::readError);
  resetPlatformForTest();

  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string piped(200000, 'p');
  std::thread writer([&] {
    for (std::size_t done = 0; done < piped.size();) {
      const ssize_t n = write(ends[1], piped.data() + done, piped.size() - done);
      if (n <= 0) break;
      done += std::size_t(n);
    }
    close(ends[1]);
  });
  EXPECT_EQ(readWholeFile("/proc/self/fd/" + std::to_string(ends[0]), bytes), WholeFileRead::ok);
  writer.join();
  close(ends[0]);
  EXPECT_EQ(bytes, piped);

  RecordFile file;
  EXPECT_TRUE(openDataFile(file, path, 1));
  EXPECT_TRUE(closeRecordFile(file));
  EXPECT_FALSE(openDataFile(file, folder, 1)) << "a folder is no data file";
  EXPECT_FALSE(isOpen(file));
  std::filesystem::remove_all(folder);
}

// The program's names are CP866; on the host every operation reaches the UTF-8 name, so a
// file saved as "схема" is "схема.TRX" to every other program and opens again by its name.
TEST(Files, NamesAreMappedBetweenCp866AndTheHostsUtf8) {
  struct Case {
    const char* cp866;
    const char* host;
  } cases[] = {
      {"PLANT.TRX", "PLANT.TRX"},
      {"\xe1\xe5\xa5\xac\xa0.TRX", "схема.TRX"},
      {"\xac\xae\xa4\xa5\xab\xec.TXT", "модель.TXT"},
      {"../\x8f\x8b\x80\x8d/A.BAK", "../ПЛАН/A.BAK"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hostFileName(c.cp866), c.host) << c.host;
    EXPECT_EQ(programFileName(c.host), c.cp866) << c.host;
  }
  EXPECT_EQ(programFileName("/home/李/a.txt"), "/home/?/a.txt") << "a character CP866 lacks";

  resetPlatformForTest();
  const std::string folder = tempPath("");
  const std::string scheme = folder + "\xe1\xe5\xa5\xac\xa0.TRX";
  const std::string model = folder + "\xac\xae\xa4\xa5\xab\xec.TRX";
  const std::string hostScheme = folder + "схема.TRX", hostModel = folder + "модель.TRX";
  RecordFile file;
  ASSERT_TRUE(openRecordFile(file, scheme, 1, FileMode::create));
  ASSERT_TRUE(writeText(file, "abc"));
  ASSERT_TRUE(closeRecordFile(file));
  EXPECT_EQ(readWhole(hostScheme), "abc") << "created under the host's name";
  EXPECT_TRUE(fileExists(scheme));
  EXPECT_TRUE(sameFile(scheme, scheme));
  ASSERT_TRUE(renameFile(scheme, model));
  EXPECT_FALSE(fileExists(scheme));
  EXPECT_EQ(readWhole(hostModel), "abc") << "renamed to the host's name";
  ASSERT_TRUE(openRecordFile(file, model, 1, FileMode::read));
  ASSERT_TRUE(closeRecordFile(file));
  ASSERT_TRUE(createFile(scheme));
  EXPECT_EQ(readWhole(hostScheme), "");
  EXPECT_FALSE(sameFile(scheme, model));
  EXPECT_TRUE(removeFile(scheme));
  EXPECT_TRUE(removeFile(model));
  EXPECT_FALSE(fileExists(model));
  std::ifstream gone(hostModel);
  EXPECT_FALSE(gone.is_open()) << "removed under the host's name";
}

TEST(Files, ReplacingContentsKeepsTheOldFileOnEveryFailure) {
  const std::string path = tempPath("replaced.txt"), temporary = path + ".$$$";
  struct Case {
    const char* label;
    FileOp op;    // the operation that fails; count: none fails
    bool folder;  // the path is a folder
  } cases[] = {
      {"written", FileOp::count, false},
      {"cannot create", FileOp::open, false},
      {"disk full", FileOp::write, false},
      {"cannot rename", FileOp::rename, false},
      {"a folder of that name", FileOp::count, true},
  };
  for (const Case& c : cases) {
    resetPlatformForTest();
    std::filesystem::remove_all(path);
    if (c.folder) {
      std::filesystem::create_directory(path);
    } else {
      std::ofstream(path) << "old";
    }
    if (c.op != FileOp::count) failFileOp(c.op);
    const bool replaced = replaceFileContents(path, "new contents");
    EXPECT_EQ(replaced, c.op == FileOp::count && !c.folder) << c.label;
    if (c.folder) {
      EXPECT_TRUE(std::filesystem::is_directory(path)) << c.label;
    } else {
      EXPECT_EQ(readWhole(path), replaced ? "new contents" : "old") << c.label;
    }
    EXPECT_FALSE(std::filesystem::exists(temporary)) << c.label;
  }
  std::filesystem::remove_all(path);
}

TEST(Files, MemoryBudgetIsTheLargestFreeBlock) {
  resetPlatformForTest();
  EXPECT_GT(largestFreeBlock(), 0u);
  setMemoryBudget(20000);
  EXPECT_EQ(largestFreeBlock(), 20000u);
  useMemory(16004);
  EXPECT_EQ(largestFreeBlock(), 3996u);
  // The second block takes more than the 3996 bytes left, so the result stops at 0 instead of
  // going negative.
  useMemory(16004);
  EXPECT_EQ(largestFreeBlock(), 0u);
  releaseMemory(16004);
  releaseMemory(16004);
  // Releasing more than was used must not raise the free block above the budget.
  releaseMemory(5);
  EXPECT_EQ(largestFreeBlock(), 20000u);
}

TEST(Files, PrinterWithoutCommandAppendsToFile) {
  resetPlatformForTest();
  files.printerFile = tempPath("printer.txt");
  removeFile(files.printerFile);
  EXPECT_TRUE(printText("page 1\r\n"));
  EXPECT_TRUE(printText("page 2\r\n"));
  EXPECT_EQ(readWhole(files.printerFile), "page 1\r\npage 2\r\n");
  EXPECT_EQ(printSpoolPath(), files.printerFile) << "an absolute path stays as it is";
  failFileOp(FileOp::print);
  EXPECT_FALSE(printText("lost"));
}

// The print command is started from its argument vector, without a shell: a file name full
// of shell signs reaches it as it stands. The page arrives on its standard input; a command
// that fails, or cannot be started, fails the print.
TEST(Files, PrintCommandGetsThePageWithoutAShell) {
  resetPlatformForTest();
  const std::string target = tempPath("printed; rm -rf $HOME `x` | y.txt");
  std::remove(target.c_str());
  files.printCommand = {"/bin/cp", "/dev/stdin", target};
  EXPECT_EQ(printSpoolPath(), "") << "the command takes the pages";
  const std::string page = "page 1\r\n" + std::string(100000, 'x') + "\f";
  EXPECT_TRUE(printText(page));
  EXPECT_EQ(readWhole(target), page);
  std::remove(target.c_str());
  files.printCommand = {"/bin/false"};
  EXPECT_FALSE(printText("refused"));
  files.printCommand = {"/nonexistent/lp"};
  EXPECT_FALSE(printText("not started"));
}

TEST(Files, ProgramDirectoryEndsWithSlash) {
  const std::string& dir = programDirectory();
  ASSERT_FALSE(dir.empty());
  // A file name can therefore be appended to the directory directly.
  EXPECT_EQ(dir.back(), '/');
}

}  // namespace
}  // namespace trox

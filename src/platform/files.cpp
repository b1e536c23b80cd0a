// Record files, file operations with their failure seam, own directory, free memory, printer.
#include "platform/files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/cp866.h"

extern char** environ;

namespace trox {

// Wraps the C file functions in fixed-size record access and adds simulated failures, a memory
// account and printing. Opening, reading, writing, renaming, removing and printing each consult
// shouldFail before touching the system, so a test can make them fail at a chosen call. The shared
// state holds those counters, the memory figures, the program directory and the printer settings,
// while each open file lives in the RecordFile its caller owns. A file must be opened before
// records are moved; on a closed one the record calls return false, zero or end of file.
FilesState files;

namespace {

bool shouldFail(FileOp op, const std::string& hostName = {}, std::size_t bytes = 0) {
  if (files.fault != nullptr && files.fault(op, hostName, bytes)) return true;
  int& left = files.failAfter[static_cast<int>(op)];
  if (left < 0) return false;
  if (left == 0) return true;
  --left;
  return false;
}

std::vector<std::string> findPrintCommand() {
  // Fixed commands only: no text of the user ever reaches the command line.
  if (access("/usr/bin/lp", X_OK) == 0) return {"/usr/bin/lp", "-s"};
  if (access("/usr/bin/lpr", X_OK) == 0) return {"/usr/bin/lpr"};
  return {};
}

// Runs the print command with the page on its standard input; its own output is dropped, so
// that it never writes over the screen. True when it took the page and ended with success.
bool runPrintCommand(std::string_view text) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& argument : files.printCommand) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const bool started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[0]);
  bool written = started;
  // A command that ends early must not end this program with SIGPIPE.
  void (*previous)(int) = std::signal(SIGPIPE, SIG_IGN);
  for (size_t done = 0; written && done < text.size();) {
    const ssize_t n = write(pipeEnds[1], text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += size_t(n);
  }
  close(pipeEnds[1]);
  std::signal(SIGPIPE, previous);
  if (!started) return false;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return written && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

uint32_t machineFreeMemory() {
  std::ifstream meminfo("/proc/meminfo");
  std::string key;
  unsigned long long kb = 0;
  while (meminfo >> key >> kb) {
    if (key == "MemAvailable:") {
      // The figures are in kilobytes, so the product is formed in 64 bits and then capped: 8 GiB
      // is reported as 0xFFFFFFFF.
      unsigned long long bytes = kb * 1024;
      return bytes > 0xFFFFFFFFull ? 0xFFFFFFFFu : uint32_t(bytes);
    }
    // Skips the unit after the number, which would otherwise be read as the next key.
    meminfo.ignore(256, '\n');
  }
  // When the figure can't be read, memory counts as plentiful, not as used up.
  return 0xFFFFFFFFu;
}

}  // namespace

void resetFiles() {
  std::string directory = files.programDirectory;
  const FileNames names = files.names;
  files = FilesState{};
  files.programDirectory = directory;
  files.names = names;
  files.printCommand = findPrintCommand();
}

void failFileOp(FileOp op, int successes) { files.failAfter[static_cast<int>(op)] = successes; }

void setFileFault(FileFault fault) { files.fault = fault; }

void useHostFileNames() { files.names = FileNames::host; }

const std::string& programDirectory() {
  if (files.programDirectory.empty()) {
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    // readlink adds no terminating zero, so the string is built from the returned length. On
    // failure "./" makes the current folder the directory.
    std::string exe = length > 0 ? std::string(path, size_t(length)) : std::string("./");
    files.programDirectory = exe.substr(0, exe.rfind('/') + 1);
  }
  return files.programDirectory;
}

uint32_t largestFreeBlock() {
  uint32_t total = files.memoryBudgetSet ? files.memoryBudget : machineFreeMemory();
  // Compared before subtracting, because the unsigned difference would wrap to a huge figure when
  // more is in use than the total.
  return total > files.memoryInUse ? total - files.memoryInUse : 0;
}

void setMemoryBudget(uint32_t bytes) {
  files.memoryBudgetSet = true;
  files.memoryBudget = bytes;
}

void useMemory(uint32_t bytes) { files.memoryInUse += bytes; }

void releaseMemory(uint32_t bytes) {
  files.memoryInUse = bytes > files.memoryInUse ? 0 : files.memoryInUse - bytes;
}

bool openRecordFile(RecordFile& file, const std::string& path, uint32_t recordSize, FileMode mode) {
  if (file.handle != nullptr) closeRecordFile(file);
  file.hostName = hostFileName(path);
  if (shouldFail(FileOp::open, file.hostName) || recordSize == 0) return false;
  const char* how = mode == FileMode::read     ? "rb"
                    : mode == FileMode::update ? "r+b"
                    : mode == FileMode::create ? "w+b"
                                               : "ab";
  file.handle = std::fopen(file.hostName.c_str(), how);
  file.recordSize = recordSize;
  return file.handle != nullptr;
}

bool openDataFile(RecordFile& file, const std::string& path, uint32_t recordSize) {
  if (!openRecordFile(file, path, recordSize, FileMode::read)) return false;
  struct stat status {};
  if (fstat(fileno(file.handle), &status) == 0 && S_ISREG(status.st_mode)) return true;
  closeRecordFile(file);
  return false;
}

void attachRecordFile(RecordFile& file, std::FILE* handle, uint32_t recordSize) {
  if (file.handle != nullptr) closeRecordFile(file);
  file.handle = handle;
  file.recordSize = recordSize;
  file.hostName.clear();
}

bool closeRecordFile(RecordFile& file) {
  if (file.handle == nullptr) return false;
  const bool closed = std::fclose(file.handle) == 0;
  file.handle = nullptr;
  return !shouldFail(FileOp::close, file.hostName) && closed;
}

bool isOpen(const RecordFile& file) { return file.handle != nullptr; }

bool seekRecord(RecordFile& file, uint32_t record) {
  if (file.handle == nullptr || shouldFail(FileOp::seek, file.hostName)) return false;
  return std::fseek(file.handle, long(record) * long(file.recordSize), SEEK_SET) == 0;
}

uint32_t recordPosition(RecordFile& file) {
  if (file.handle == nullptr) return 0;
  long at = std::ftell(file.handle);
  // Rounds down, so a position inside a record gives that record's index.
  return at < 0 ? 0 : uint32_t(at / long(file.recordSize));
}

// Measures by seeking to the end and then restores the position. An incomplete last record isn't
// counted: 300 bytes in records of 128 give 2.
uint32_t recordCount(RecordFile& file) {
  if (file.handle == nullptr) return 0;
  long at = std::ftell(file.handle);
  std::fseek(file.handle, 0, SEEK_END);
  long end = std::ftell(file.handle);
  std::fseek(file.handle, at, SEEK_SET);
  return end < 0 ? 0 : uint32_t(end / long(file.recordSize));
}

bool atEof(RecordFile& file) {
  if (file.handle == nullptr) return true;
  long at = std::ftell(file.handle);
  std::fseek(file.handle, 0, SEEK_END);
  long end = std::ftell(file.handle);
  std::fseek(file.handle, at, SEEK_SET);
  // With 300 bytes, records of 128 and the position at 256, only 44 bytes are left, so this is
  // already the end.
  return end - at < long(file.recordSize);
}

bool readRecord(RecordFile& file, void* data) {
  std::memset(data, 0, file.recordSize);
  uint32_t got = 0;
  return readBytes(file, data, file.recordSize, got) && got == file.recordSize;
}

bool readBytes(RecordFile& file, void* data, uint32_t wanted, uint32_t& got) {
  got = 0;
  if (file.handle == nullptr || shouldFail(FileOp::read, file.hostName, wanted)) return false;
  // The position must move on between reads and writes of a file opened for both.
  std::fseek(file.handle, 0, SEEK_CUR);
  got = uint32_t(std::fread(data, 1, wanted, file.handle));
  if (std::ferror(file.handle) == 0) return true;
  std::clearerr(file.handle);
  return false;
}

bool writeRecord(RecordFile& file, const void* data) {
  return writeBytes(file, data, file.recordSize);
}

bool writeBytes(RecordFile& file, const void* data, uint32_t bytes) {
  if (file.handle == nullptr || shouldFail(FileOp::write, file.hostName, bytes)) return false;
  std::fseek(file.handle, 0, SEEK_CUR);
  return std::fwrite(data, 1, bytes, file.handle) == bytes && std::fflush(file.handle) == 0;
}

bool writeText(RecordFile& file, std::string_view text) {
  return writeBytes(file, text.data(), uint32_t(text.size()));
}

bool readLine(RecordFile& file, std::string& line) {
  line.clear();
  if (file.handle == nullptr || shouldFail(FileOp::read, file.hostName)) return false;
  int ch = std::fgetc(file.handle);
  if (ch == EOF) return false;
  while (ch != EOF && ch != '\n') {
    if (ch != '\r') line += char(ch);
    ch = std::fgetc(file.handle);
  }
  return true;
}

std::string hostFileName(std::string_view name) {
  if (files.names == FileNames::host) return std::string(name);
  std::string host;
  for (char ch : name) {
    const uint8_t byte = static_cast<uint8_t>(ch);
    if (byte < 0x80) {
      host += ch;
    } else {
      host += cp866ToUtf8(std::string_view(&ch, 1));
    }
  }
  return host;
}

std::string programFileName(std::string_view hostName) {
  std::string name;
  for (size_t i = 0; i < hostName.size();) {
    const int ch = nextUtf8ToCp866(hostName, i);
    name += ch < 0 ? '?' : char(ch);
  }
  return name;
}

WholeFileRead readWholeFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  RecordFile file;
  if (!openRecordFile(file, path, 1, FileMode::read)) return WholeFileRead::cannotOpen;
  // A regular file's size is known: one read of it all. Other files (a pipe) come in pieces.
  struct stat status {};
  const bool sized = fstat(fileno(file.handle), &status) == 0 && S_ISREG(status.st_mode);
  const std::size_t piece = sized ? std::size_t(status.st_size) + 1 : std::size_t(1) << 16;
  bool ok = true;
  for (uint32_t got = 0; ok;) {
    const std::size_t at = bytes.size();
    const uint32_t wanted = uint32_t(std::min<std::size_t>(piece, 1u << 30));
    bytes.resize(at + wanted);
    ok = readBytes(file, bytes.data() + at, wanted, got);
    bytes.resize(at + got);
    if (got < wanted) break;
  }
  const bool closed = closeRecordFile(file);
  return ok && closed ? WholeFileRead::ok : WholeFileRead::readError;
}

bool fileExists(const std::string& path) { return access(hostFileName(path).c_str(), F_OK) == 0; }

FileKind fileKind(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_type type = std::filesystem::status(hostFileName(path), error).type();
  if (type == std::filesystem::file_type::not_found) return FileKind::none;
  return type == std::filesystem::file_type::regular ? FileKind::regular : FileKind::other;
}

bool sameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  return std::filesystem::equivalent(hostFileName(a), hostFileName(b), error);
}

bool createFile(const std::string& path) {
  RecordFile file;
  return openRecordFile(file, path, 1, FileMode::create) && closeRecordFile(file);
}

bool renameFile(const std::string& from, const std::string& to) {
  const std::string hostFrom = hostFileName(from);
  if (shouldFail(FileOp::rename, hostFrom)) return false;
  return std::rename(hostFrom.c_str(), hostFileName(to).c_str()) == 0;
}

bool removeFile(const std::string& path) {
  const std::string host = hostFileName(path);
  if (shouldFail(FileOp::remove, host)) return false;
  return std::remove(host.c_str()) == 0;
}

bool writeWholeFile(const std::string& path, std::string_view bytes) {
  RecordFile file;
  if (!openRecordFile(file, path, 1, FileMode::create)) return false;
  const bool written = writeText(file, bytes);
  const bool closed = closeRecordFile(file);
  return written && closed;
}

bool replaceFileContents(const std::string& path, std::string_view text) {
  const std::string temporary = path + ".$$$";
  if (fileKind(path) == FileKind::other || fileKind(temporary) == FileKind::other) return false;
  if (writeWholeFile(temporary, text) && renameFile(temporary, path)) return true;
  removeFile(temporary);
  return false;
}

bool printText(std::string_view text) {
  if (shouldFail(FileOp::print)) return false;
  if (!files.printCommand.empty()) return runPrintCommand(text);
  RecordFile spool;
  if (!openRecordFile(spool, files.printerFile, 1, FileMode::append)) return false;
  const bool written = writeText(spool, text);
  return closeRecordFile(spool) && written;
}

std::string printSpoolPath() {
  if (!files.printCommand.empty()) return {};
  std::error_code error;
  const std::filesystem::path path = std::filesystem::absolute(files.printerFile, error);
  return error ? files.printerFile : path.string();
}

}  // namespace trox

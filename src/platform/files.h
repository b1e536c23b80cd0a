// Files and system services: record files of fixed size, create/rename/remove, the program's
// own directory, the largest free memory block, the printer. Every file the programs read or
// write goes through this layer, and so through its one failure seam for tests (failFileOp,
// setFileFault).
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace trox {

// File operations that a test can make fail (see failFileOp and setFileFault).
enum class FileOp : uint8_t { open, read, write, seek, close, rename, remove, print, count };

// A test's own rule for which calls fail, asked before every operation with the host's name of
// the file ("" for a file taken over by attachRecordFile) and the bytes a read or write asks
// for; true makes that call fail as a full or broken disk would.
using FileFault = bool (*)(FileOp op, const std::string& hostName, std::size_t bytes);

// How the program's file names are written: in CP866 as typed on the program's screens, or
// as the host's own names (the command-line programs take them from their arguments).
enum class FileNames : uint8_t { program, host };

struct FilesState {
  std::string programDirectory;  // with a trailing '/', set by runPlatform from argv[0]
  bool memoryBudgetSet = false;
  uint32_t memoryBudget = 0;  // the --memory figure
  uint32_t memoryInUse = 0;   // taken by useMemory, given back by releaseMemory
  FileNames names = FileNames::program;
  // Per operation: successes left before it starts failing; -1 never fails.
  std::array<int, static_cast<int>(FileOp::count)> failAfter = [] {
    std::array<int, static_cast<int>(FileOp::count)> never{};
    never.fill(-1);
    return never;
  }();
  FileFault fault = nullptr;
  // The printer: the host's print command when one is installed, started without a shell
  // from this argument vector and fed the page on its standard input; else the spool file.
  std::vector<std::string> printCommand;  // empty: no print command
  std::string printerFile = "lpt1.txt";
};
extern FilesState files;

// Back to the start: no budget, no failures, print command looked up again (the program's
// directory and its way of naming files stay).
void resetFiles();
// Makes op fail after `successes` more successful calls (0: the next call fails).
void failFileOp(FileOp op, int successes = 0);
// Installs a test's fault rule (null: none).
void setFileFault(FileFault fault);
// Set once at the start of a program whose file names are the host's.
void useHostFileNames();

// The directory of the program's own binary, with a trailing '/'.
const std::string& programDirectory();

// The largest free memory block: the --memory budget, else the free memory of the machine
// capped to 32 bits; less what useMemory has taken.
uint32_t largestFreeBlock();
void setMemoryBudget(uint32_t bytes);
void useMemory(uint32_t bytes);
void releaseMemory(uint32_t bytes);

enum class FileMode : uint8_t {
  read,    // existing file, reading only
  update,  // existing file, reading and writing
  create,  // new or emptied file, reading and writing
  append,  // text written at the end, created when missing
};

// A file of fixed-size records (record size 1 serves for text and bytes).
struct RecordFile {
  std::FILE* handle = nullptr;
  uint32_t recordSize = 1;
  std::string hostName;
};

bool openRecordFile(RecordFile& file, const std::string& path, uint32_t recordSize, FileMode mode);
// Opens for reading only a regular file: a folder opens on some systems, then fails every read.
bool openDataFile(RecordFile& file, const std::string& path, uint32_t recordSize);
// Takes over a file the caller opened (a test's temporary file), positioned at its start.
void attachRecordFile(RecordFile& file, std::FILE* handle, uint32_t recordSize);
// False when the close failed (data not written); the file is closed either way.
bool closeRecordFile(RecordFile& file);
bool isOpen(const RecordFile& file);
// Moves to record n (0-based); false on failure.
bool seekRecord(RecordFile& file, uint32_t record);
// Index of the record the next read or write touches.
uint32_t recordPosition(RecordFile& file);
uint32_t recordCount(RecordFile& file);
// True when no whole record is left to read.
bool atEof(RecordFile& file);
// Reads one record; false on a short read (the rest of data is then zero).
bool readRecord(RecordFile& file, void* data);
bool writeRecord(RecordFile& file, const void* data);
// Reads up to `wanted` bytes; `got` is less only at the end of the file. False on a read error.
bool readBytes(RecordFile& file, void* data, uint32_t wanted, uint32_t& got);
// Byte and text helpers on the same files.
bool writeBytes(RecordFile& file, const void* data, uint32_t bytes);
bool writeText(RecordFile& file, std::string_view text);
// Reads a line without its CR/LF; false at the end of the file.
bool readLine(RecordFile& file, std::string& line);

// File names. The program's names are CP866, as typed on its screens; the host's are UTF-8.
// Every file operation of this layer takes the program's name and opens, creates, renames or
// removes the host's file of that name, so "схема.TRX" is that name to every other program.
// ASCII stays as it is, so paths the host gave in ASCII pass unchanged.
std::string hostFileName(std::string_view name);
// The other way: the program's CP866 name of a host's name (a path the host gave), with "?"
// for each character CP866 lacks.
std::string programFileName(std::string_view hostName);

// The whole of a file, regular or not (a pipe): read in one go where the size is known.
enum class WholeFileRead : uint8_t { ok, cannotOpen, readError };
WholeFileRead readWholeFile(const std::string& path, std::string& bytes);

bool fileExists(const std::string& path);
// What is there under a name: nothing, a regular file, or something else (a folder, a device).
enum class FileKind : uint8_t { none, regular, other };
FileKind fileKind(const std::string& path);
// Both names reach one existing file (a link, or a name of another case where the host
// ignores case).
bool sameFile(const std::string& a, const std::string& b);
// Creates an empty file (or empties an existing one).
bool createFile(const std::string& path);
bool renameFile(const std::string& from, const std::string& to);
bool removeFile(const std::string& path);

// Creates (or empties) path and writes bytes as its contents; false on any failure (a file
// may remain, partly written).
bool writeWholeFile(const std::string& path, std::string_view bytes);

// Writes text as the whole new contents of path: into path + ".$$$" beside it first, renamed
// over path only when all of it is written, so that a failure (a full disk, a file-size limit)
// keeps the old file and leaves no temporary file. A path that is there but is no regular file
// (a folder) is refused untouched. False on any failure.
bool replaceFileContents(const std::string& path, std::string_view text);

// Prints a page: feeds it to the print command when one is installed, else appends it to
// printerFile in the current folder. False when either fails.
bool printText(std::string_view text);
// Where printText puts the pages: empty when the print command takes them, else the host's
// full path of the spool file, for the screen to say.
std::string printSpoolPath();

}  // namespace trox

// The message file trox.hlp: numbered records of 79 bytes (a length byte and up to 78
// characters of CP866), opened once, read through one shared position counted in records.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/files.h"

namespace trox {

constexpr uint32_t messageRecordBytes = 79;
constexpr uint32_t messageTextBytes = 78;

struct MessageFileState {
  RecordFile file;
  uint32_t recordCount = 0;  // whole records in the file
  int32_t position = 0;      // record index (0-based) the next read takes
};
extern MessageFileState messageFile;

// Closes the file if open and puts the state back to its start.
void resetMessageFile();
// Opens trox.hlp for reading; false when it cannot be opened.
bool openMessageFile(const std::string& path);
// Takes over an open file (the position must be at its start); used by tests.
void attachMessageFile(std::FILE* file);

// The text of record n (from 1) as stored, or the fallback text naming n when there is no
// such record. Seeks only when the position is not n - 1.
std::string getRecord(int n);
// getRecord recoded for the text screen.
std::string getMessage(int n);

}  // namespace trox

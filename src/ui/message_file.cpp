// Record fetch of the message file. The record count is taken once when the file is opened,
// so a record beyond the end is known without reading and the position stays where it was.
#include "ui/message_file.h"

#include <utility>

#include "ui/recoding.h"

namespace trox {

// Fetches fixed-size records through one shared handle, whose position is tracked here so that
// consecutive records need no seek. Attaching a file counts its records and rewinds it; getRecord
// relies on both. Every failed fetch yields a fallback text instead of an error.
MessageFileState messageFile;

namespace {

std::string fallbackText(int n) {
  std::string text = "TROX.HLP[" + std::to_string(n) + "] - no such record.";
  if (text.size() > messageTextBytes) text.resize(messageTextBytes);
  return text;
}

}  // namespace

void resetMessageFile() {
  if (isOpen(messageFile.file)) closeRecordFile(messageFile.file);
  messageFile = MessageFileState{};
}

bool openMessageFile(const std::string& path) {
  RecordFile file;
  if (!openDataFile(file, path, messageRecordBytes)) return false;
  resetMessageFile();
  messageFile.file = std::move(file);
  messageFile.recordCount = recordCount(messageFile.file);
  return true;
}

void attachMessageFile(std::FILE* file) {
  resetMessageFile();
  attachRecordFile(messageFile.file, file, messageRecordBytes);
  messageFile.recordCount = recordCount(messageFile.file);
}

std::string getRecord(int n) {
  MessageFileState& mf = messageFile;
  if (!isOpen(mf.file) || n < 1) return fallbackText(n);
  if (mf.position != n - 1) {
    if (!seekRecord(mf.file, static_cast<uint32_t>(n - 1))) {
      mf.position = -1;  // unknown: the next fetch seeks again
      return fallbackText(n);
    }
    mf.position = n - 1;
  }
  if (static_cast<uint32_t>(n - 1) >= mf.recordCount) return fallbackText(n);
  unsigned char record[messageRecordBytes];
  if (!readRecord(mf.file, record)) {
    mf.position = -1;
    return fallbackText(n);
  }
  mf.position = n;
  uint32_t length = record[0];
  if (length > messageTextBytes) length = messageTextBytes;
  return std::string(reinterpret_cast<const char*>(record + 1), length);
}

std::string getMessage(int n) { return recodeForDisplay(getRecord(n)); }

}  // namespace trox

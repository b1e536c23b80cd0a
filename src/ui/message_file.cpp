// Record fetch of the message file. The record count is taken once when the file is opened,
// so a record beyond the end is known without reading and the position stays where it was.
#include "ui/message_file.h"

#include "model/data_file.h"
#include "ui/recoding.h"

namespace trox {

MessageFileState messageFile;

int standardSeek(std::FILE* file, long offset, int origin) {
  return std::fseek(file, offset, origin);
}

std::size_t standardRead(void* data, std::size_t size, std::size_t count, std::FILE* file) {
  return std::fread(data, size, count, file);
}

namespace {

std::string fallbackText(int n) {
  std::string text = "TROX.HLP[" + std::to_string(n) + "] - no such record.";
  if (text.size() > messageTextBytes) text.resize(messageTextBytes);
  return text;
}

uint32_t countRecords(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return 0;
  const long bytes = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  return bytes > 0 ? static_cast<uint32_t>(bytes) / messageRecordBytes : 0;
}

}  // namespace

void resetMessageFile() {
  if (messageFile.handle != nullptr) std::fclose(messageFile.handle);
  messageFile = MessageFileState{};
}

bool openMessageFile(const std::string& path) {
  std::FILE* file = openDataFile(path);
  if (file == nullptr) return false;
  attachMessageFile(file);
  return true;
}

void attachMessageFile(std::FILE* file) {
  const MessageFileIo io = messageFile.io;
  resetMessageFile();
  messageFile.io = io;
  messageFile.handle = file;
  messageFile.recordCount = countRecords(file);
  messageFile.position = 0;
}

std::string getRecord(int n) {
  MessageFileState& mf = messageFile;
  if (mf.handle == nullptr || n < 1) return fallbackText(n);
  if (mf.position != n - 1) {
    const long offset = static_cast<long>(n - 1) * static_cast<long>(messageRecordBytes);
    if (mf.io.seek(mf.handle, offset, SEEK_SET) != 0) {
      mf.position = -1;  // unknown: the next fetch seeks again
      return fallbackText(n);
    }
    mf.position = n - 1;
  }
  if (static_cast<uint32_t>(n - 1) >= mf.recordCount) return fallbackText(n);
  unsigned char record[messageRecordBytes];
  if (mf.io.read(record, 1, messageRecordBytes, mf.handle) != messageRecordBytes) {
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

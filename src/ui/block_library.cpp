// Reading trox.blc one record at a time (the parameter entry asks for one type at a time).
#include "ui/block_library.h"

#include <cstring>
#include <utility>

#include "platform/files.h"

namespace trox {

BlockLibraryState blockLibrary;

namespace {

std::string lengthPrefixed(const uint8_t* field, uint32_t capacity) {
  uint32_t length = field[0];
  if (length > capacity) length = capacity;
  return std::string(reinterpret_cast<const char*>(field + 1), length);
}

}  // namespace

void resetBlockLibrary() {
  if (isOpen(blockLibrary.file)) closeRecordFile(blockLibrary.file);
  blockLibrary = BlockLibraryState{};
}

bool openBlockLibrary(const std::string& path) {
  RecordFile file;
  if (!openDataFile(file, path, libraryRecordBytes)) return false;
  resetBlockLibrary();
  blockLibrary.file = std::move(file);
  return true;
}

void decodeLibraryRecord(const uint8_t* bytes, BlockLibraryRecord& record) {
  record.paramCount = bytes[0];
  for (int i = 0; i < libraryParamCount; ++i) {
    const uint8_t* p = bytes + libraryDefaultsOffset + 4 * i;
    const uint32_t bits = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                          static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
    std::memcpy(&record.defaults[i], &bits, 4);
  }
  for (int i = 0; i < libraryDescriptionLines; ++i)
    record.description[i] =
        lengthPrefixed(bytes + libraryDescriptionOffset + (libraryDescriptionChars + 1) * i,
                       libraryDescriptionChars);
  for (int i = 0; i < libraryParamCount; ++i)
    record.captions[i] = lengthPrefixed(
        bytes + libraryCaptionsOffset + (libraryCaptionChars + 1) * i, libraryCaptionChars);
}

LibraryResult readLibraryRecord(int t, BlockLibraryRecord& record) {
  RecordFile& file = blockLibrary.file;
  if (!isOpen(file)) return LibraryResult::notOpen;
  if (t < 1 || t > 0xFFFF) return LibraryResult::missingRecord;
  if (!seekRecord(file, uint32_t(t - 1))) return LibraryResult::readError;
  uint8_t bytes[libraryRecordBytes];
  uint32_t got = 0;
  if (!readBytes(file, bytes, libraryRecordBytes, got)) return LibraryResult::readError;
  if (got != libraryRecordBytes) return LibraryResult::missingRecord;
  decodeLibraryRecord(bytes, record);
  return LibraryResult::ok;
}

}  // namespace trox

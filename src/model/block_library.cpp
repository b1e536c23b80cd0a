// Reading trox.blc one record at a time (the parameter entry asks for one type at a time).
#include "model/block_library.h"

#include <cstring>

#include "model/data_file.h"

namespace trox {

// Reads block type records from one open library file, a record at a time. The handle in
// blockLibrary is shared state: a successful open sets it, each read seeks on it, and a reset
// closes it. A read fetches the raw bytes first and decodes them only when the record is whole, so
// a failed read leaves the caller's record as it was.
BlockLibraryState blockLibrary;

namespace {

// The first byte holds the length, the text follows it. With a capacity of 80, a length byte of
// 200 yields 80 characters and 0 yields an empty string.
std::string lengthPrefixed(const uint8_t* field, uint32_t capacity) {
  uint32_t length = field[0];
  if (length > capacity) length = capacity;
  return std::string(reinterpret_cast<const char*>(field + 1), length);
}

}  // namespace

void resetBlockLibrary() {
  if (blockLibrary.handle != nullptr) std::fclose(blockLibrary.handle);
  blockLibrary = BlockLibraryState{};
}

bool openBlockLibrary(const std::string& path) {
  std::FILE* file = openDataFile(path);
  if (file == nullptr) return false;
  resetBlockLibrary();
  blockLibrary.handle = file;
  return true;
}

void decodeLibraryRecord(const uint8_t* bytes, BlockLibraryRecord& record) {
  record.paramCount = bytes[0];
  for (int i = 0; i < libraryParamCount; ++i) {
    const uint8_t* p = bytes + libraryDefaultsOffset + 4 * i;
    // Assembling the bytes low first gives the same float bits on any host byte order.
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
  if (blockLibrary.handle == nullptr) return LibraryResult::notOpen;
  if (t < 1 || t > 0xFFFF) return LibraryResult::missingRecord;
  // Records are stored back to back without a header: type 3 starts at 2 * 1148 = 2296.
  const long offset = static_cast<long>(t - 1) * static_cast<long>(libraryRecordBytes);
  if (std::fseek(blockLibrary.handle, offset, SEEK_SET) != 0) return LibraryResult::readError;
  uint8_t bytes[libraryRecordBytes];
  const std::size_t got = std::fread(bytes, 1, sizeof bytes, blockLibrary.handle);
  if (got != sizeof bytes) {
    // Seeking beyond the end usually succeeds, so a type past the last record shows up here as a
    // short read. The end flag must be taken before clearerr wipes it.
    const bool atEnd = std::feof(blockLibrary.handle) != 0;
    std::clearerr(blockLibrary.handle);
    return atEnd ? LibraryResult::missingRecord : LibraryResult::readError;
  }
  decodeLibraryRecord(bytes, record);
  return LibraryResult::ok;
}

}  // namespace trox

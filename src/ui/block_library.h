// The block library file trox.blc: per block type a record of the parameter count, the
// default values, twelve description lines and seven captions, texts in glyph codes.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files.h"

namespace trox {

constexpr uint32_t libraryRecordBytes = 1148;
constexpr int libraryParamCount = 7;
constexpr int libraryDescriptionLines = 12;
constexpr uint32_t libraryDescriptionChars = 80;
constexpr uint32_t libraryCaptionChars = 20;
// Field offsets within a record.
constexpr uint32_t libraryDefaultsOffset = 1;
constexpr uint32_t libraryDescriptionOffset = 29;
constexpr uint32_t libraryCaptionsOffset = 1001;

struct BlockLibraryRecord {
  uint8_t paramCount = 0;  // 0 to 7 as stored
  float defaults[libraryParamCount] = {};
  std::string description[libraryDescriptionLines];  // glyph codes, at most 80 each
  std::string captions[libraryParamCount];           // glyph codes, at most 20 each
};

enum class LibraryResult : uint8_t {
  ok,
  notOpen,        // the file was never opened
  missingRecord,  // the file holds no whole record for the type (or the type is out of range)
  readError,
};

struct BlockLibraryState {
  RecordFile file;
};
extern BlockLibraryState blockLibrary;

// Closes the file if open.
void resetBlockLibrary();
// Opens trox.blc for reading; false when it cannot be opened.
bool openBlockLibrary(const std::string& path);
// Reads the record of type t (from 1).
LibraryResult readLibraryRecord(int t, BlockLibraryRecord& record);
// Decodes one record's bytes; a length byte beyond its field is cut to the field.
void decodeLibraryRecord(const uint8_t* bytes, BlockLibraryRecord& record);

}  // namespace trox

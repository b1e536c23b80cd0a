// The picture file trox.pic: glyph images, the initial display code page, the 52 block
// pictures and the 5 cursor pictures with their dimensions, read once at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace trox {

constexpr uint32_t pictureRecordBytes = 128;
constexpr uint32_t glyphImageBytes = 14;
constexpr uint32_t glyphAreaBytes = 28 * pictureRecordBytes;    // records 1 to 28
constexpr uint32_t settingsRecord = 28;                         // record 29, 0-based
constexpr uint32_t codePageByte = 11;                           // in the settings record
constexpr uint32_t pictureAreaRecord = 29;                      // records 30 to 95
constexpr uint32_t pictureAreaBytes = 66 * pictureRecordBytes;  // 8448
constexpr uint32_t pictureSizesRecord = 95;                     // record 96
constexpr uint32_t pictureDimensionsRecord = 96;                // record 97
constexpr uint32_t pictureFileRecords = 97;
constexpr int cursorPictureCount = 5;

enum class PictureFileResult : uint8_t {
  ok,
  missing,   // cannot be opened
  tooShort,  // fewer than 97 records, or a read failed
  badSizes,  // a picture reaching beyond the picture area
};

struct PictureStore {
  bool loaded = false;
  std::vector<uint8_t> glyphArea;    // glyphAreaBytes
  std::vector<uint8_t> pictureArea;  // pictureAreaBytes
  uint8_t initialCodePage = 0;
  uint32_t blockOffset[53] = {};  // index 1 to 52, into pictureArea
  uint8_t blockWidth[53] = {};
  uint8_t blockHeight[53] = {};
  uint32_t cursorOffset[cursorPictureCount] = {};
  uint8_t cursorWidth[cursorPictureCount] = {};
  uint8_t cursorHeight[cursorPictureCount] = {};
};
extern PictureStore pictures;

// Nothing loaded.
void resetPictures();
// Reads trox.pic into `pictures`; on failure `pictures` stays as it was.
PictureFileResult loadPictures(const std::string& path);
// The same from the bytes of a whole file.
PictureFileResult parsePictures(const uint8_t* data, std::size_t bytes, PictureStore& store);

// Lookups on the loaded pictures; t = 1 to 52, k = 0 to 4, c = 1 to 255.
const uint8_t* blockPicture(int t);
uint8_t blockWidth(int t);
uint8_t blockHeight(int t);
const uint8_t* cursorPicture(int k);
uint8_t cursorWidth(int k);
uint8_t cursorHeight(int k);
const uint8_t* glyphImage(uint8_t c);

}  // namespace trox

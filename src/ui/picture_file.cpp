// Loading trox.pic. Each picture starts where the previous one ends, by the sizes of record
// 96; the dimensions come from record 97, not from the image headers.
#include "ui/picture_file.h"

#include <cassert>
#include <utility>

#include "platform/files.h"

namespace trox {

PictureStore pictures;

void resetPictures() { pictures = PictureStore{}; }

namespace {

uint16_t word(const uint8_t* record, int n) {  // n from 1
  return static_cast<uint16_t>(record[2 * (n - 1)] | (record[2 * (n - 1) + 1] << 8));
}

// The byte size of an image by its header, in the two-colour image format of the graphics
// interface: a header of two little-endian words, width and height, then rows of one bit a
// pixel padded to whole bytes.
constexpr uint32_t imageHeaderBytes = 4;
uint32_t imageBytesByHeader(const uint8_t* image) {
  const uint32_t width = image[0] | (image[1] << 8), height = image[2] | (image[3] << 8);
  return imageHeaderBytes + (width + 7) / 8 * height;
}

// The image at `image` has room for its header and fits in `room` bytes; its header's byte
// size is at most `size` (exactly `size` for a picture with a stored size).
bool imageFits(const uint8_t* image, uint32_t room, uint32_t size) {
  if (room < imageHeaderBytes || size < imageHeaderBytes || size > room) return false;
  return imageBytesByHeader(image) <= size;
}

// The picture at `offset` of the area is exactly `size` bytes long by its header and ends
// inside the area.
bool pictureFits(const std::vector<uint8_t>& area, uint32_t offset, uint32_t size) {
  if (offset > pictureAreaBytes || size < imageHeaderBytes) return false;
  const uint8_t* image = area.data() + offset;
  return imageFits(image, pictureAreaBytes - offset, size) && imageBytesByHeader(image) == size;
}

}  // namespace

PictureFileResult parsePictures(const uint8_t* data, std::size_t bytes, PictureStore& store) {
  if (bytes < pictureFileRecords * pictureRecordBytes) return PictureFileResult::tooShort;
  PictureStore s;
  s.glyphArea.assign(data, data + glyphAreaBytes);
  s.initialCodePage = data[settingsRecord * pictureRecordBytes + codePageByte];
  const uint8_t* area = data + pictureAreaRecord * pictureRecordBytes;
  s.pictureArea.assign(area, area + pictureAreaBytes);
  const uint8_t* sizes = data + pictureSizesRecord * pictureRecordBytes;
  const uint8_t* dims = data + pictureDimensionsRecord * pictureRecordBytes;

  s.blockOffset[1] = 0;
  for (int t = 2; t <= 52; ++t) s.blockOffset[t] = s.blockOffset[t - 1] + word(sizes, t - 1);
  s.cursorOffset[0] = s.blockOffset[52] + word(sizes, 52);
  for (int k = 1; k < cursorPictureCount; ++k)
    s.cursorOffset[k] = s.cursorOffset[k - 1] + word(sizes, 52 + k);
  for (int t = 1; t <= 52; ++t) {
    s.blockWidth[t] = dims[2 * t - 2];
    s.blockHeight[t] = dims[2 * t - 1];
  }
  for (int k = 0; k < cursorPictureCount; ++k) {
    s.cursorWidth[k] = dims[104 + 2 * k];
    s.cursorHeight[k] = dims[105 + 2 * k];
  }
  // Drawing trusts each image's header, so the headers, the sizes and the area must agree:
  // every glyph fits its 14 bytes, every picture's size is its image's byte size, and every
  // picture lies inside the area. Cursor picture 4 has no stored size; its header decides.
  for (int c = 0; c < 255; ++c)
    if (!imageFits(s.glyphArea.data() + glyphImageBytes * c, glyphImageBytes, glyphImageBytes))
      return PictureFileResult::badSizes;
  for (int t = 1; t <= 52; ++t)
    if (!pictureFits(s.pictureArea, s.blockOffset[t], word(sizes, t)))
      return PictureFileResult::badSizes;
  for (int k = 0; k < cursorPictureCount - 1; ++k)
    if (!pictureFits(s.pictureArea, s.cursorOffset[k], word(sizes, 53 + k)))
      return PictureFileResult::badSizes;
  if (s.cursorOffset[4] + imageHeaderBytes > pictureAreaBytes) return PictureFileResult::badSizes;
  if (!pictureFits(s.pictureArea, s.cursorOffset[4],
                   imageBytesByHeader(s.pictureArea.data() + s.cursorOffset[4])))
    return PictureFileResult::badSizes;
  s.loaded = true;
  store = std::move(s);
  return PictureFileResult::ok;
}

PictureFileResult loadPictures(const std::string& path) {
  RecordFile file;
  if (!openDataFile(file, path, pictureRecordBytes)) return PictureFileResult::missing;
  std::vector<uint8_t> data(pictureFileRecords * pictureRecordBytes);
  uint32_t got = 0;
  const bool read = readBytes(file, data.data(), uint32_t(data.size()), got);
  closeRecordFile(file);
  if (!read) return PictureFileResult::tooShort;
  return parsePictures(data.data(), got, pictures);
}

const uint8_t* blockPicture(int t) {
  assert(pictures.loaded && t >= 1 && t <= 52);
  return pictures.pictureArea.data() + pictures.blockOffset[t];
}
uint8_t blockWidth(int t) { return pictures.blockWidth[t]; }
uint8_t blockHeight(int t) { return pictures.blockHeight[t]; }

const uint8_t* cursorPicture(int k) {
  assert(pictures.loaded && k >= 0 && k < cursorPictureCount);
  return pictures.pictureArea.data() + pictures.cursorOffset[k];
}
uint8_t cursorWidth(int k) { return pictures.cursorWidth[k]; }
uint8_t cursorHeight(int k) { return pictures.cursorHeight[k]; }

const uint8_t* glyphImage(uint8_t c) {
  assert(pictures.loaded && c >= 1);
  return pictures.glyphArea.data() + glyphImageBytes * (c - 1);
}

}  // namespace trox

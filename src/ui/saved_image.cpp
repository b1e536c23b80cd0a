// Saved screen areas and their memory accounting.
#include "ui/saved_image.h"

#include <utility>

#include "platform/files.h"
#include "platform/graphics.h"
#include "ui/text_screen_switch.h"

namespace trox {

SavedImage::SavedImage(SavedImage&& other) noexcept
    : bytes(std::move(other.bytes)),
      unsavedWidth(other.unsavedWidth),
      unsavedHeight(other.unsavedHeight) {
  other.bytes.clear();
  other.unsavedWidth = other.unsavedHeight = 0;
}

SavedImage& SavedImage::operator=(SavedImage&& other) noexcept {
  if (this != &other) {
    releaseImage(*this);
    bytes = std::move(other.bytes);
    unsavedWidth = other.unsavedWidth;
    unsavedHeight = other.unsavedHeight;
    other.bytes.clear();
    other.unsavedWidth = other.unsavedHeight = 0;
  }
  return *this;
}

SavedImage::~SavedImage() { releaseImage(*this); }

SavedImage saveAreaAlways(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  SavedImage image;
  uint32_t size = imageSize(x1, y1, x2, y2);
  if (size == 0) return image;
  image.bytes.resize(size);
  useMemory(size);
  getImage(x1, y1, x2, y2, image.bytes.data());
  return image;
}

SavedImage saveArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (largestFreeBlock() < imageSize(x1, y1, x2, y2)) return SavedImage{};
  return saveAreaAlways(x1, y1, x2, y2);
}

void resaveArea(SavedImage& image, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  if (image.bytes.size() < imageSize(x1, y1, x2, y2)) {
    image = saveAreaAlways(x1, y1, x2, y2);
    return;
  }
  getImage(x1, y1, x2, y2, image.bytes.data());
}

void putSaved(const SavedImage& image, int16_t x, int16_t y, uint8_t mode) {
  if (image.exists()) putImage(x, y, image.data(), mode);
}

void releaseImage(SavedImage& image) {
  if (image.unsavedWindow()) endScreenCopyLoan();
  image.unsavedWidth = image.unsavedHeight = 0;
  if (!image.exists()) return;
  releaseMemory(static_cast<uint32_t>(image.bytes.size()));
  image.bytes.clear();
  image.bytes.shrink_to_fit();
}

// A second call on the same rectangle restores it; the temporary image is released on return.
void invertArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  SavedImage image = saveAreaAlways(x1, y1, x2, y2);
  putSaved(image, x1, y1, notPut);
}

}  // namespace trox

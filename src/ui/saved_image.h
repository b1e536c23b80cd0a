// Saved areas of the graphics screen: the pixels a window covers, held in the graphics
// interface's image format and counted against the free memory until released.
#pragma once

#include <cstdint>
#include <vector>

namespace trox {

// A saved screen area, or none (empty). Moving hands the area over; destroying releases it.
struct SavedImage {
  std::vector<uint8_t> bytes;
  // A framed window opened without memory for its pixels: the size of what it covers, which
  // it gets back from the screen copy when it closes (framed_window.h). 0 otherwise.
  int16_t unsavedWidth = 0, unsavedHeight = 0;

  SavedImage() = default;
  SavedImage(SavedImage&& other) noexcept;
  SavedImage& operator=(SavedImage&& other) noexcept;
  SavedImage(const SavedImage&) = delete;
  SavedImage& operator=(const SavedImage&) = delete;
  ~SavedImage();

  bool exists() const { return !bytes.empty(); }
  bool unsavedWindow() const { return bytes.empty() && unsavedWidth > 0; }
  const uint8_t* data() const { return bytes.data(); }
};

// Saves the rectangle (view-port coordinates); none when the largest free memory block is
// smaller than its image size.
SavedImage saveArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Saves the rectangle whatever the free memory says (images the program keeps for its run).
SavedImage saveAreaAlways(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Saves the rectangle into the image, reusing its memory when it is large enough (an image kept
// for the largest rectangle serves every smaller one); a new image otherwise.
void resaveArea(SavedImage& image, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
// Draws the image with its top-left corner at (x, y) in the mode; nothing for none.
void putSaved(const SavedImage& image, int16_t x, int16_t y, uint8_t mode);
// Gives the memory back; the image becomes none.
void releaseImage(SavedImage& image);
// Inverts a rectangle: saves its pixels and draws them back inverted.
void invertArea(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

}  // namespace trox

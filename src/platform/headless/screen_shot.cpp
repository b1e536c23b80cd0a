// Screenshots of the headless backend: PNG via libpng and the text screen as UTF-8.
#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/console.h"
#include "platform/cp866.h"
#include "platform/headless/headless_backend.h"
#include "platform/screen.h"

namespace trox {

// Writes a Screen to disk in two forms, each returning false on failure. The PNG form renders the
// screen to one 32-bit value per pixel and repacks that into bytes for libpng; the text form
// converts the character cells of page 0 line by line.
bool writeScreenPng(const Screen& screen, const std::string& path) {
  int width = 0, height = 0;
  renderSize(screen, true, width, height);
  std::vector<uint32_t> rgb(size_t(width) * height);
  renderScreen(screen, true, rgb.data());
  std::vector<uint8_t> rows(size_t(width) * height * 3);
  for (size_t i = 0; i < rgb.size(); ++i) {
    // Red is in bits 16 to 23, so 0xAA5500 becomes the bytes AA, 55, 00.
    rows[3 * i] = uint8_t(rgb[i] >> 16);
    rows[3 * i + 1] = uint8_t(rgb[i] >> 8);
    rows[3 * i + 2] = uint8_t(rgb[i]);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(width);
  image.height = png_uint_32(height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, rows.data(), width * 3, nullptr) != 0;
}

bool writeScreenText(const Screen& screen, const std::string& path) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  bool ok = true;
  for (int row = 0; row < consoleRows; ++row) {
    std::string line;
    for (int col = 0; col < consoleColumns; ++col)
      line += char(screen.console->pages[0].cells[row][col].ch);
    std::string utf8 = cp866ToUtf8(line) + "\n";
    // After a short write ok stays false and the remaining rows are not written.
    ok = ok && std::fwrite(utf8.data(), 1, utf8.size(), out) == utf8.size();
  }
  // fclose stands first so that the file is closed even after an error; it also reports failures
  // in flushing buffered data.
  return std::fclose(out) == 0 && ok;
}

}  // namespace trox

// build_pictures OUTPUT FONT.psf SOURCE... [--code-page N]: builds the picture file trox.pic.
// The 255 glyph images come from a CP866 8 x 8 console font (PSF), reordered into the glyph
// code set: glyph code c shows the character whose glyph code is c (Cyrillic letters for
// 128..174 and б for 235, the Latin letter for a look-alike code). The block and cursor
// pictures come from ASCII art:
//   block T / cursor K   starts picture T (1..52) or cursor picture K (0..4)
//   ..##..               rows of '.' (background) and '#' (white), all of one length
// A blank line or the next header ends a picture; lines starting with "//" are comments.
// All 57 pictures must be given and fit into the picture area together.
#include <cstdlib>
#include <cstring>

#include "platform/image.h"
#include "tool_support.h"
#include "ui/picture_file.h"
#include "ui/recoding.h"

namespace {

using namespace trox;
using namespace trox::tools;

constexpr int pictureCount = 52 + cursorPictureCount;

struct Picture {
  bool given = false;
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;
  std::string path;
  int line = 0;
};

// Index 0..51 the block types 1..52, then the cursors 0..4.
bool readSource(const std::string& path, Picture* pictures) {
  std::vector<SourceLine> lines;
  if (!readLines(path, lines)) return fault(path, 0, "cannot read");
  Picture* current = nullptr;
  for (const SourceLine& line : lines) {
    const std::string& s = line.text;
    if (s.rfind("//", 0) == 0) continue;
    if (s.empty()) {
      current = nullptr;
      continue;
    }
    if (s.rfind("block ", 0) == 0 || s.rfind("cursor ", 0) == 0) {
      const bool block = s[0] == 'b';
      const char* number = s.c_str() + (block ? 6 : 7);
      char* end = nullptr;
      const long n = std::strtol(number, &end, 10);
      if (end == number || *end != '\0' || (block && (n < 1 || n > 52)) ||
          (!block && (n < 0 || n >= cursorPictureCount)))
        return fault(path, line.number, "block 1..52 or cursor 0..4 expected");
      current = &pictures[block ? n - 1 : 52 + n];
      if (current->given)
        return fault(path, line.number,
                     "picture given twice (first at " + current->path + ":" +
                         std::to_string(current->line) + ")");
      *current = Picture{true, 0, 0, {}, path, line.number};
      continue;
    }
    if (current == nullptr) return fault(path, line.number, "pixels outside a picture");
    if (s.find_first_not_of(".#") != std::string::npos)
      return fault(path, line.number, "a row holds only '.' and '#'");
    if (current->height == 0) current->width = static_cast<int>(s.size());
    if (static_cast<int>(s.size()) != current->width)
      return fault(path, line.number, "row of another length than the first");
    for (char ch : s) current->pixels.push_back(ch == '#' ? 1 : 0);
    ++current->height;
    if (current->width > 255 || current->height > 255)
      return fault(path, line.number, "a picture is at most 255 x 255 pixels");
  }
  return true;
}

// The 256 images of 8 x 8 pixels of a PSF1 font, 8 bytes each.
bool readFont(const std::string& path, std::vector<uint8_t>& glyphs) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return fault(path, 0, "cannot read");
  uint8_t header[4];
  glyphs.assign(256 * 8, 0);
  const bool ok = std::fread(header, 1, 4, file) == 4 && header[0] == 0x36 && header[1] == 0x04 &&
                  header[3] == 8 &&
                  std::fread(glyphs.data(), 1, glyphs.size(), file) == glyphs.size();
  std::fclose(file);
  if (!ok) return fault(path, 0, "not a PSF font of 8 x 8 characters");
  return true;
}

// The CP866 character whose image glyph code c shows.
uint8_t sourceCharacter(int c) {
  if ((c >= 128 && c <= 174) || c == 235) return glyphToCp866(static_cast<uint8_t>(c));
  return static_cast<uint8_t>(c);
}

void putWord(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value) {
  bytes[at] = static_cast<uint8_t>(value);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int codePage = 0;
  for (std::size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--code-page") {
      codePage = std::atoi(args[i + 1].c_str());
      args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
      break;
    }
  }
  if (args.size() < 3 || codePage < 0 || codePage > 3) {
    std::cerr << "usage: build_pictures OUTPUT FONT.psf SOURCE... [--code-page 0..3]\n";
    return 2;
  }
  std::vector<uint8_t> font;
  if (!readFont(args[1], font)) return 1;
  Picture pictures[pictureCount];
  for (std::size_t i = 2; i < args.size(); ++i)
    if (!readSource(args[i], pictures)) return 1;

  std::vector<uint8_t> bytes(pictureFileRecords * pictureRecordBytes, 0);
  for (int c = 1; c <= 255; ++c) {
    const uint8_t* rows = font.data() + 8 * sourceCharacter(c);
    uint8_t pixels[64];
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) pixels[8 * y + x] = (rows[y] >> (7 - x)) & 1;
    const std::vector<uint8_t> image = encodeImage(pixels, 8, 8);
    std::memcpy(bytes.data() + glyphImageBytes * (c - 1), image.data(), image.size());
  }
  bytes[settingsRecord * pictureRecordBytes + codePageByte] = static_cast<uint8_t>(codePage);

  uint32_t used = 0;
  const std::size_t area = pictureAreaRecord * pictureRecordBytes;
  const std::size_t sizes = pictureSizesRecord * pictureRecordBytes;
  const std::size_t dims = pictureDimensionsRecord * pictureRecordBytes;
  for (int i = 0; i < pictureCount; ++i) {
    const Picture& p = pictures[i];
    const std::string name =
        i < 52 ? "block " + std::to_string(i + 1) : "cursor " + std::to_string(i - 52);
    if (!p.given || p.height == 0) {
      fault(args[2], 0, name + " has no picture");
      return 1;
    }
    const std::vector<uint8_t> image = encodeImage(p.pixels.data(), static_cast<uint16_t>(p.width),
                                                   static_cast<uint16_t>(p.height));
    if (used + image.size() > pictureAreaBytes) {
      fault(p.path, p.line,
            name + " does not fit: the pictures need more than " +
                std::to_string(pictureAreaBytes) + " bytes");
      return 1;
    }
    std::memcpy(bytes.data() + area + used, image.data(), image.size());
    used += static_cast<uint32_t>(image.size());
    putWord(bytes, sizes + 2 * i, static_cast<uint32_t>(image.size()));
    bytes[dims + 2 * i] = static_cast<uint8_t>(p.width);
    bytes[dims + 2 * i + 1] = static_cast<uint8_t>(p.height);
  }
  return writeFile(args[0], bytes) ? 0 : 1;
}

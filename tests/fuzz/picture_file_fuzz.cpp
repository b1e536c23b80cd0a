// trox.pic of any bytes: a file the loader takes has every block picture, cursor picture and
// glyph drawn, in every put-image mode, inside the screen and across each of its edges.
#include "fuzz_support.h"
#include "platform/graphics.h"
#include "ui/picture_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace trox;
  resetPictures();
  if (parsePictures(data, size, pictures) != PictureFileResult::ok) return 0;
  resetGraphics();
  initGraph(cgaDriver, cgaHiMode);
  const int16_t places[][2] = {{10, 10}, {-5, -3}, {630, 195}, {-300, 100}, {320, 0}};
  for (const auto& place : places) {
    for (uint8_t mode = copyPut; mode <= notPut; ++mode) {
      for (int t = 1; t <= 52; ++t) putImage(place[0], place[1], blockPicture(t), mode);
      for (int k = 0; k < cursorPictureCount; ++k)
        putImage(place[0], place[1], cursorPicture(k), mode);
      for (int c = 1; c <= 255; ++c) putImage(place[0], place[1], glyphImage(uint8_t(c)), mode);
    }
  }
  closeGraph();
  return 0;
}

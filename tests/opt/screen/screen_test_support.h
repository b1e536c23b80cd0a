// Helpers of the optimisation screen tests: the editor tests' program state and key script,
// glyph images that tell the characters apart, and small models built in code.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/editor_test_support.h"
#include "opt/optimisation.h"
#include "opt/screen/opt_screen.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "session/program_engine.h"
#include "sim/settings.h"
#include "ui/choice_menu.h"
#include "ui/recoding.h"

namespace trox {

// Glyph c shows the bits of multiples of c row by row, so every text draws its own pixels and
// two different texts differ; the blank stays blank, and the bottom row of every glyph too.
inline void installDistinctGlyphs() {
  pictures.glyphArea.assign(glyphAreaBytes, 0);
  const uint8_t blank = cp866ToGlyph(' ');
  for (int c = 1; c <= 255 && uint32_t(c) * glyphImageBytes <= glyphAreaBytes; ++c) {
    uint8_t pixels[64] = {};
    for (int y = 0; y < 7 && c != blank; ++y)
      for (int x = 0; x < 8; ++x) pixels[y * 8 + x] = uint8_t(((c * (y + 3)) >> x) & 1);
    std::vector<uint8_t> image = encodeImage(pixels, 8, 8);
    std::copy(image.begin(), image.end(),
              pictures.glyphArea.begin() + std::ptrdiff_t(glyphImageBytes * uint32_t(c - 1)));
  }
}

// The editor's start state plus a fresh optimisation state.
inline void startOptScreenTest() {
  startEditorForTest();
  installDistinctGlyphs();
  resetOptimisationSettings(programEngine());
  resetOptimisationRun(programEngine());
  resetOptScreen();
  resetSimSettings(programEngine());
}

inline OptParamEntry entryAt(int i) {
  return programEngine().optimisationSettings.OptParamTable[size_t(i)];
}

// The screen's pixels of a rectangle, both ends included.
inline std::vector<uint8_t> screenArea(int x1, int y1, int x2, int y2) {
  std::vector<uint8_t> out;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) out.push_back(getPixel(int16_t(x), int16_t(y)));
  return out;
}

// Lit pixels of a rectangle, both ends included.
inline int countLit(int x1, int y1, int x2, int y2) {
  int lit = 0;
  for (uint8_t p : screenArea(x1, y1, x2, y2)) lit += p != 0;
  return lit;
}

}  // namespace trox

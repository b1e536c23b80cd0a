// Helpers of the platform tests: a clean platform per test, keys for the headless session that
// runs the tests, and small drawing checks.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless_backend.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "temp_folder.h"

namespace trox {

inline void resetPlatformForTest() { resetPlatform(); }

// Goes on with the session's script: key names of the BIOS key table, "typed text", wait:MS.
// Keys are handed over one at a time as the program asks; with the script used up, a program
// that goes on waiting is ended a virtual minute later. A bad token fails the test.
inline void pressKeys(std::string_view script) {
  std::string error;
  if (!appendHeadlessScript(script, error)) ADD_FAILURE() << error;
}

// Graphics in the 640 x 200 mode on a clean platform.
inline void startHiResForTest() {
  resetPlatformForTest();
  initGraph(cgaDriver, cgaHiMode);
}

// The pixels of a screen row from x1 to x2 as '#' and '.'.
inline std::string pixelRow(int y, int x1, int x2) {
  std::string row;
  for (int x = x1; x <= x2; ++x) row += graphics.pixels[y * graphics.width + x] ? '#' : '.';
  return row;
}

inline int countLitPixels() {
  int count = 0;
  for (int i = 0; i < graphics.width * graphics.height; ++i) count += graphics.pixels[i] != 0;
  return count;
}

// The characters of a row of page 0, absolute columns.
inline std::string textRow(int row, int col1 = 1, int col2 = consoleColumns, int page = 0) {
  std::string text;
  for (int col = col1; col <= col2; ++col) text += char(consoleCell(page, col, row).ch);
  return text;
}

inline std::string tempPath(const std::string& name) { return testFolder() + name; }

}  // namespace trox

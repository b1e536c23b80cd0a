// Helpers of the toolkit tests: a clean platform and toolkit per test, glyph and cursor
// pictures built in code, a message file of chosen records, and the steps of the headless
// session's script: keys handed over one by one when the program asks, checks run at chosen
// moments. The pixel-row and text-row checks and pressKeys come from the platform tests'
// helpers.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/headless/headless_backend.h"
#include "platform/image.h"
#include "platform/keyboard.h"
#include "platform/platform_test_support.h"
#include "platform/speaker.h"
#include "ui/error_report.h"
#include "ui/graphics_start.h"
#include "ui/menu_bar.h"
#include "ui/message_file.h"
#include "ui/picture_file.h"
#include "ui/popups.h"
#include "ui/recoding.h"
#include "ui/screen_state.h"
#include "ui/text_screen_switch.h"

namespace trox {

// Glyph c is an 8 x 8 image whose every row is the byte c (the blank is empty), so the code
// drawn can be read back from the pixels.
inline void installTestPictures() {
  resetPictures();
  pictures.glyphArea.assign(glyphAreaBytes, 0);
  for (int c = 1; c <= 255; ++c) {
    uint8_t* image = pictures.glyphArea.data() + glyphImageBytes * (c - 1);
    writeImageHeader(image, 8, 8);
    for (int row = 0; row < 8; ++row) image[imageHeaderBytes + row] = c == ' ' ? 0 : uint8_t(c);
  }
  // Every cursor picture is a filled 9 x 5 block.
  pictures.pictureArea.assign(pictureAreaBytes, 0);
  uint8_t* cursor = pictures.pictureArea.data();
  writeImageHeader(cursor, 9, 5);
  for (int i = 0; i < 10; ++i) cursor[imageHeaderBytes + i] = i % 2 == 0 ? 0xFF : 0x80;
  for (int k = 0; k < cursorPictureCount; ++k) {
    pictures.cursorOffset[k] = 0;
    pictures.cursorWidth[k] = 9;
    pictures.cursorHeight[k] = 5;
  }
  pictures.loaded = true;
}

// A message file of records 1 to count: the chosen texts, "M<n>" for the others.
inline void installTestMessages(const std::map<int, std::string>& texts, int count = 1100) {
  resetMessageFile();
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  for (int n = 1; n <= count; ++n) {
    auto found = texts.find(n);
    std::string text = found != texts.end() ? found->second : "M" + std::to_string(n);
    unsigned char record[messageRecordBytes] = {};
    record[0] = uint8_t(text.size());
    text.copy(reinterpret_cast<char*>(record + 1), messageTextBytes);
    std::fwrite(record, 1, messageRecordBytes, file);
  }
  std::rewind(file);
  attachMessageFile(file);
}

// The steps of the session's script as a test writes them: keys, typed text, checks run at
// that point of the script, and idle steps that let virtual time pass with no key.
struct ScriptSteps {
  ScriptSteps& key(uint8_t ch) {
    appendHeadlessKey(BiosKey{ch, 0});
    return *this;
  }
  // Key names of the BIOS key table ("Down Enter").
  ScriptSteps& press(std::string_view names) {
    pressKeys(names);
    return *this;
  }
  ScriptSteps& text(const std::string& typed) {
    for (char ch : typed) key(uint8_t(ch));
    return *this;
  }
  ScriptSteps& check(std::function<void()> f) {
    appendHeadlessCheck(std::move(f));
    return *this;
  }
  ScriptSteps& idle(uint32_t ms) {
    appendHeadlessWait(ms);
    return *this;
  }
  bool allUsed() const { return headlessScriptUsedUp(); }
  // Virtual milliseconds since the test started.
  uint64_t nowMs() const { return headlessElapsedMs(); }
};

// A clean platform and toolkit with graphics started, test pictures and messages.
class ToolkitTest : public ::testing::Test {
 protected:
  ScriptSteps keys;

  void SetUp() override {
    resetPlatform();
    resetScreenState();
    resetPopups();
    resetTextScreenSwitch();
    resetErrorBoxImages();
    resetMenuBar();
    resetRecoding();
    installTestPictures();
    installTestMessages({});
    initGraph(cgaDriver, cgaHiMode);
    computeLayout();
  }
  void TearDown() override {
    EXPECT_TRUE(keys.allUsed()) << "steps left: the dialogue ended before its checks ran";
    resetTextScreenSwitch();
    resetErrorBoxImages();
    resetMenuBar();
    resetMessageFile();
    resetPictures();
    setBackend(nullptr);
  }
};

inline uint8_t pixelAt(int x, int y) { return graphics.pixels[y * graphics.width + x]; }

// The byte of 8 pixels from x on row y, bit 7 the leftmost: the glyph code drawn there.
inline uint8_t cellByte(int x, int y) {
  uint8_t b = 0;
  for (int i = 0; i < 8; ++i) b = uint8_t(b << 1 | (pixelAt(x + i, y) ? 1 : 0));
  return b;
}

inline int litPixels(int x1, int y1, int x2, int y2) {
  int count = 0;
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x) count += pixelAt(x, y) != 0;
  return count;
}

// Runs a dialogue until the key steps are used up; false when it ended the session itself.
template <typename F>
bool runsToEnd(F&& dialogue) {
  try {
    dialogue();
  } catch (const ProgramEnd&) {
    return false;
  }
  return true;
}

}  // namespace trox

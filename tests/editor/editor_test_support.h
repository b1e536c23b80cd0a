// Helpers of the editor tests: a clean program state, pictures and a block library built in
// code, and keys for the headless session (pressKeys), handed over one at a time as the
// program asks.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/app_host.h"
#include "editor/diagram.h"
#include "editor/editor_commands.h"
#include "editor/editor_state.h"
#include "editor/palette.h"
#include "editor/pen.h"
#include "model/engine_host.h"
#include "model/model_file.h"
#include "model/model_store.h"
#include "platform/backend.h"
#include "platform/graphics.h"
#include "platform/headless/headless_backend.h"
#include "platform/image.h"
#include "platform/keyboard.h"
#include "platform/platform_test_support.h"
#include "session/model_disk.h"
#include "session/program_engine.h"
#include "sim/run.h"
#include "temp_folder.h"
#include "ui/block_library.h"
#include "ui/cursor.h"
#include "ui/key_reader.h"
#include "ui/menu_bar.h"
#include "ui/message_file.h"
#include "ui/picture_file.h"
#include "ui/screen_state.h"
#include "ui/text_screen_switch.h"

namespace trox {

// Every block type gets a picture of the same size: a frame of (w + 1) x (h + 1) pixels.
inline void installPictures(int width = 30, int height = 15) {
  resetPictures();
  PictureStore& p = pictures;
  p.glyphArea.assign(glyphAreaBytes, 0);
  p.pictureArea.clear();
  auto add = [&](int w, int h) {
    std::vector<uint8_t> pixels(std::size_t((w + 1) * (h + 1)), 0);
    for (int y = 0; y <= h; ++y)
      for (int x = 0; x <= w; ++x)
        if (x == 0 || y == 0 || x == w || y == h) pixels[std::size_t(y * (w + 1) + x)] = 1;
    std::vector<uint8_t> image = encodeImage(pixels.data(), uint16_t(w + 1), uint16_t(h + 1));
    const uint32_t offset = uint32_t(p.pictureArea.size());
    p.pictureArea.insert(p.pictureArea.end(), image.begin(), image.end());
    return offset;
  };
  for (int t = 1; t <= 52; ++t) {
    p.blockOffset[t] = add(width, height);
    p.blockWidth[t] = uint8_t(width);
    p.blockHeight[t] = uint8_t(height);
  }
  for (int k = 0; k < cursorPictureCount; ++k) {
    p.cursorOffset[k] = add(6, 6);
    p.cursorWidth[k] = 7;
    p.cursorHeight[k] = 7;
  }
  p.loaded = true;
}

// The parameter count and first defaults a test library gives a type.
struct LibraryEntry {
  uint8_t count;
  float defaults[3];
};
inline LibraryEntry libraryEntry(int type) {
  switch (type) {
    case 1:
      return {2, {0, 1, 0}};  // numerator and denominator degree
    case 2:
      return {2, {1, 0, 0}};  // K, Y0
    case 3:
      return {3, {1, 1, 0}};  // K, T, Y0
    case 23:
      return {0, {0, 0, 0}};  // difference: nothing to enter
    case 40:
    case 41:
      return {0, {0, 0, 0}};
    case 52:
      return {1, {3, 0, 0}};  // number of points
    default:
      return {1, {1, 0, 0}};  // K or w
  }
}

// Writes a block library of all 52 types into the process's own folder and opens it.
inline void installLibrary() {
  // ctest runs the cases of this binary side by side, each in its own process and folder.
  const std::string path = testFolder() + "editor_test.blc";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  for (int t = 1; t <= 52; ++t) {
    uint8_t record[libraryRecordBytes] = {};
    const LibraryEntry e = libraryEntry(t);
    record[0] = e.count;
    std::memcpy(record + libraryDefaultsOffset, e.defaults, sizeof e.defaults);
    const std::string line = "Type " + std::to_string(t);
    record[libraryDescriptionOffset] = uint8_t(line.size());
    std::memcpy(record + libraryDescriptionOffset + 1, line.data(), line.size());
    for (int c = 0; c < libraryParamCount; ++c) {
      const std::string caption = "P" + std::to_string(c + 1);
      uint8_t* field = record + libraryCaptionsOffset + c * (libraryCaptionChars + 1);
      field[0] = uint8_t(caption.size());
      std::memcpy(field + 1, caption.data(), caption.size());
    }
    std::fwrite(record, 1, sizeof record, f);
  }
  std::fclose(f);
  resetBlockLibrary();
  ASSERT_TRUE(openBlockLibrary(path));
}

// Appends a block of the type at (x, y) with these parameter values and first input; returns
// its number.
inline int addBlock(int type, int x, int y, std::vector<float> params = {}, int input1 = 0) {
  BlockNode b;
  b.type = int16_t(type);
  b.x = int16_t(x);
  b.y = int16_t(y);
  b.input1 = int16_t(input1);
  b.params = std::move(params);
  appendBlock(programEngine(), b);
  return blockCount(programEngine());
}

// Moves the shown cursor to (x, y): hidden where it is, moved, shown again.
inline void cursorAt(int x, int y) {
  toggleCursor();
  screenState.cursorX = int16_t(x);
  screenState.cursorY = int16_t(y);
  toggleCursor();
}

// The program's host, but a run never reads the script's keys: they are for the screens.
class ScreenTestHost : public ProgramHost {
 public:
  bool stopRequested() override { return false; }
};

// A program state as after start-up: graphics on, the editor screen drawn, the cursor shown.
inline void startEditorForTest() {
  static ScreenTestHost host;
  resetPlatform();
  resetScreenState();
  startProgramEngine(host);
  resetFiles();
  resetMenuBar();
  resetTextScreenSwitch();
  resetMessageFile();
  resetEditorState();
  wireEditorHooks();
  installPictures();
  installLibrary();
  initGraph(cgaDriver, cgaHiMode);
  editorStart();
  toggleCursor();
}

// Main-menu turns until the script is used up: each key runs its editor command, then the
// after-command step. The session ends when the program waits for a key that never comes.
// Returns the exit code when the program ended, -1 when it is still running.
inline int runKeys(const std::string& keys) {
  pressKeys(keys);
  try {
    while (!headlessScriptUsedUp() || keyboard.queue.count > 0 || keyboard.scanPending) {
      waitKeyBlinking();
      const KeyCode key = readKeyCode();
      if (key == keyDel) screenState.soundOn = !screenState.soundOn;
      for (const EditorCommand& command : editorCommands)
        if (command.key == key) command.run();
      cursorCommand(key);
    }
  } catch (const ProgramEnd& end) {
    return end.exitCode;
  }
  return -1;
}

// Runs one call with the scripted keys; false when the program ended inside it.
template <class F>
bool withKeys(const std::string& keys, F call) {
  pressKeys(keys);
  try {
    call();
  } catch (const ProgramEnd&) {
    return false;
  }
  return true;
}

}  // namespace trox

// Start-up and the start screen.
#include "app/start_up.h"

#include <cstdio>

#include "app/data_file_search.h"
#include "platform/bios_keys.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/platform_main.h"
#include "ui/block_library.h"
#include "ui/colours.h"
#include "ui/cp866_text.h"
#include "ui/display_setup.h"
#include "ui/message_file.h"
#include "ui/picture_file.h"
#include "ui/recoding.h"
#include "ui/text_windows.h"

namespace trox {

// Opens the program's data files and runs the start screen in text mode until the user moves on.
// startUp loads the files first, because the screen takes its texts from the message file and its
// first code page from the picture data. It then draws the screen and reads a key, which ends the
// program, opens the display setup and brings the screen up again, or clears the screen and
// returns.
const int8_t startBanner[bannerLines][bannerRuns] = {
    {-7, 2, -6, 4, -5, 3, -2, 3, -2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {2, -3, 4, -2, 3, -2, 2, -2, 3, -2, 3, -2, 1, -2, 0, 0, 0, 0, 0},
    {2, -3, 4, -2, 3, -2, 2, -2, 3, -2, 4, -3, 0, 0, 0, 0, 0, 0, 0},
    {2, -3, 4, -6, 3, -2, 3, -2, 4, -3, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {2, -3, 4, -2, 2, -2, 3, -2, 3, -2, 3, -2, 1, -2, 0, 0, 0, 0, 0},
    {2, -3, 4, -2, 3, -2, 3, -5, 3, -2, 3, -2, 0, 0, 0, 0, 0, 0, 0},
};

namespace {

constexpr uint8_t black = 0, blue = 1, red = 4, lightGrey = 7, yellow = 14, white = 15;

// The old one-line message on the screen; the paths on standard error, for whoever installed it.
[[noreturn]] void missingFile(const char* text, const char* name, const std::string& foundPath) {
  writeLine(text);
  if (foundPath.empty()) {
    std::fprintf(stderr, "%s\n", dataFileNotFoundText(programDirectory(), name).c_str());
  } else {
    std::fprintf(stderr, "trox: cannot open %s\n", foundPath.c_str());
  }
  endProgram(1);
}

void loadDataFiles() {
  const std::string& dir = programDirectory();
  const std::string picPath = findDataFile(dir, "trox.pic");
  switch (picPath.empty() ? PictureFileResult::missing : loadPictures(picPath)) {
    case PictureFileResult::ok:
      break;
    case PictureFileResult::missing:
      missingFile("TROX.PIC ??", "trox.pic", picPath);
    default:
      writeLine(cp866("TROX.PIC: ошибка ввода-вывода"));
      endProgram(1);
  }
  const std::string hlpPath = findDataFile(dir, "trox.hlp");
  if (hlpPath.empty() || !openMessageFile(hlpPath)) missingFile("TROX.HLP ??", "trox.hlp", hlpPath);
  const std::string blcPath = findDataFile(dir, "trox.blc");
  if (blcPath.empty() || !openBlockLibrary(blcPath))
    missingFile("TROX-x.BLC ??", "trox.blc", blcPath);
}

}  // namespace

std::string bannerLine(int line) {
  std::string text;
  for (int8_t run : startBanner[line]) {
    if (run < 0) text.append(size_t(-run), char(178));
    if (run > 0) text.append(size_t(run), ' ');
  }
  return text;
}

void drawStartScreen() {
  textMode(bw80);
  textFrameWindow(1, 1, 80, 22, white, black, true, 0);
  textFrameWindow(10, 2, 69, 18, yellow, blue, true, 0);
  window(13, 4, 80, 17);
  gotoXY(7, 1);
  const uint8_t lineColours[6] = {yellow, white, yellow, white, yellow, white};
  // Messages 3 to 8 follow one another from a single gotoXY, in alternating colours, with a blank
  // added after 4 and 6.
  for (int r = 3; r <= 8; ++r) {
    setTextColour(lineColours[r - 3]);
    writeText(getMessage(r));
    if (r == 4 || r == 6) writeText(" ");
  }
  setTextColour(white);
  writeAt(13, 2, getMessage(9));
  writeAt(23, 3, getMessage(10));
  window(24, 8, 70, 15);
  setTextColour(yellow);
  for (int line = 0; line < bannerLines; ++line)
    writeAt(1, line + 1, recodeForDisplay(bannerLine(line)));
  // Back to the whole screen, because the positions below are no longer counted from the banner's
  // window.
  window(1, 1, consoleColumns, consoleRows);
  setColours(white, blue);
  writeAt(34, 15, recodeForDisplay(cp866("Версия 4.2s")));
  writeAt(27, 16, recodeForDisplay(cp866("(32-разрядная арифметика)")));
  setColours(red, white);
  std::string press = cp866(" Нажмите клавишу  ");
  press += {char(17), char(196), char(217), ' '};
  writeAt(29, 20, recodeForDisplay(press));
  setColours(lightGrey, black);
  gotoXY(2, 25);
  const std::string hint = cp866("F1-перекодировка");
  // The same hint is written in recodings 0 to 3, so the variants can be compared side by side.
  for (int k = 0; k <= 3; ++k) {
    if (k > 0) writeText("    ");
    writeText(recodeText(hint, k));
  }
}

void startUp() {
  loadDataFiles();
  textBackground(black);
  window(1, 1, consoleColumns, consoleRows);
  clrScr();
  flushKeys();
  recoding.displayCodePage = pictures.initialCodePage;
  for (;;) {
    drawStartScreen();
    hideTextCursor();
    uint8_t code = readKey();
    if (code == 0) code = readKey();
    if (code == biosKey("Esc").ch) endProgram(0);
    if (code != biosKey("F1").scan) break;
    displaySetup();
  }
  textColor(white);
  textBackground(black);
  clrScr();
}

}  // namespace trox

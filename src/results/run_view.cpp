// The result screen's side of a run: the run command's label, the stop hint, the empty
// windows, the elapsed-time box and the disk-mode offer.
#include "results/run_view.h"

#include <cerrno>
#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "results/disk_store.h"
#include "results/result_screen.h"
#include "results/result_windows.h"
#include "results/results_state.h"
#include "results/text_fields.h"
#include "session/program_engine.h"
#include "ui/clear_area.h"
#include "ui/clock_text.h"
#include "ui/colours.h"
#include "ui/cp866_text.h"
#include "ui/error_report.h"
#include "ui/glyph_text.h"
#include "ui/key_reader.h"
#include "ui/message_file.h"
#include "ui/saved_image.h"
#include "ui/screen_state.h"
#include "ui/text_screen_switch.h"
#include "ui/text_windows.h"

namespace trox {
namespace {

bool stopHintShown = false;

// The offer's texts: records 64 to 74 in order. 73 and 74 also belong to the settings
// dialogue's method text, so the offer reads its copy from 115 on.
constexpr int offerFirstRecord = 115;

std::string offerLine(int record) { return getMessage(offerFirstRecord + (record - 64)); }

}  // namespace

void viewRunLabel(bool fresh, bool inverted) {
  showMenuWord(fresh ? MenuWord::run : MenuWord::continued, inverted);
}

void viewStopHint(bool shown) {
  stopHintShown = shown;
  const int16_t y = int16_t(screenState.maxY - 9);
  if (shown) {
    drawTextMode(2, y, notPut, cp866("  Стоп - по  ESC  "));
  } else {
    drawText(2, y, std::string(18, ' '));
  }
}

void viewEmptyWindows() {
  for (int k = 1; k <= 2; ++k) {
    if (programEngine().modelStore.resultBlock[k - 1] > 0) drawResultWindow(k);
  }
}

bool viewStopHintShown() { return stopHintShown; }

void viewOpenTimeBox(int32_t elapsedHundredths) {
  const std::string text = cp866(" Время счета= ") + clockText(elapsedHundredths);
  results.timeBoxImage = saveAreaAlways(210, 125, 430, 139);
  clearArea(210, 125, 430, 139);
  setColor(15);
  rectangle(213, 126, 427, 138);
  for (int dx = 0; dx < 3; ++dx) {
    line(int16_t(213 + dx), 126, int16_t(213 + dx), 138);
    line(int16_t(427 - dx), 126, int16_t(427 - dx), 138);
  }
  drawTextInBox(218, 129, 422, 137, text);
  invertArea(210, 125, 430, 139);
}

void viewCloseTimeBox() {
  while (!keyPressed()) delayMs(20);
  putSaved(results.timeBoxImage, 210, 125, copyPut);
  releaseImage(results.timeBoxImage);
}

bool viewOfferDiskMode(int fittingSeries, int count) {
  enterTextScreen();
  gotoXY(3, 6);
  writeLine(offerLine(64));
  writeText(offerLine(65) + rightAligned(fittingSeries, 4) + offerLine(66) +
            rightAligned(count, 4));
  writeLine(offerLine(67));
  for (int r = 68; r <= 73; ++r) writeLine(offerLine(r));
  gotoXY(12, 15);
  setTextColour(14);
  writeText(offerLine(74));
  reportError(1);
  readKeyCode();
  const uint8_t answer = screenState.lastKeyChar;
  if (answer != 'Y' && answer != 'y') {
    leaveTextScreen();
    return false;
  }
  writeText("Y");
  errno = 0;
  if (!createResultFile()) {
    const int code = errno;
    textFrameWindow(10, 17, 70, 20, 15, 4, true, 0);
    gotoXY(2, 1);
    writeText("Disk ERROR " + std::to_string(code) + "  Press any key...");
    reportError(23);
    readKeyCode();
    leaveTextScreen();
    return false;
  }
  leaveTextScreen();
  return true;
}

}  // namespace trox

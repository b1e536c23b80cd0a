// The close notice may come up at any moment the program polls the keyboard, in the middle of
// any screen, so it keeps the whole graphics or console state and puts it back afterwards
// instead of relying on a screen's own save areas.
#include "app/close_notice.h"

#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "ui/message_file.h"
#include "ui/sounds.h"
#include "ui/text_windows.h"

namespace trox {
namespace {

constexpr int promptRecord = 21;

void waitForKey() {
  alarmSound();
  if (readKey() == 0) readKey();
}

void noticeOnGraphics() {
  const auto kept = std::make_unique<GraphicsState>(graphics);
  const int16_t x1 = 8, y1 = 68, x2 = int16_t(graphics.width - 9), y2 = 120;
  setViewPort(x1, y1, x2, y2, true);
  clearViewPort();
  setViewPort(0, 0, int16_t(graphics.width - 1), int16_t(graphics.height - 1), true);
  setColor(uint8_t(graphics.width == framebufferWidth ? 1 : 3));
  setLineStyle(solidLine, 0, normalWidth);
  rectangle(x1, y1, x2, y2);
  rectangle(int16_t(x1 + 2), int16_t(y1 + 2), int16_t(x2 - 2), int16_t(y2 - 2));
  setTextJustify(leftText, topText);
  setTextStyle(defaultFont, horizDir, 1);
  for (int i = 0; i < closeNoticeLines; ++i)
    outTextXY(int16_t(x1 + 12), int16_t(y1 + 10 + 10 * i), getRecord(closeNoticeFirstRecord + i));
  outTextXY(int16_t(x1 + 12), int16_t(y2 - 14), getRecord(promptRecord));
  waitForKey();
  graphics = *kept;
}

void noticeOnText() {
  const auto kept = std::make_unique<ConsoleState>(console);
  textFrameWindow(10, 9, 71, 16, 15, 4, true, 0);
  window(1, 1, consoleColumns, consoleRows);
  for (int i = 0; i < closeNoticeLines; ++i)
    writeAt(13, 10 + i, getMessage(closeNoticeFirstRecord + i));
  writeAt(13, 14, getMessage(promptRecord));
  waitForKey();
  console = *kept;
}

}  // namespace

void showCloseNotice() {
  if (graphics.active) {
    noticeOnGraphics();
  } else {
    noticeOnText();
  }
}

}  // namespace trox

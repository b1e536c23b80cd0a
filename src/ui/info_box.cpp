// The information box: title 170, a rule, the records, prompt 21 blinking every 500 ms.
#include "ui/info_box.h"

#include <algorithm>
#include <string>

#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "ui/framed_window.h"
#include "ui/glyph_text.h"
#include "ui/key_reader.h"
#include "ui/message_file.h"

namespace trox {
namespace {

// Sizes a framed window to its widest record, draws title, rule, records and prompt, then blinks
// the prompt until a key arrives. Closing the window puts back the pixels saved when it opened,
// whichever blink phase was showing. The key is read last, so it does not stay waiting for the
// next reader.
constexpr int titleRecord = 170;
constexpr int promptRecord = 21;

// With x = 100, x2 = 272 and 10 characters: 100 + (172 - 80) / 2 = 146.
int16_t centred(int16_t x, int16_t x2, const std::string& text) {
  return int16_t(x + (x2 - x - 8 * int(text.size())) / 2);
}

}  // namespace

void infoBox(int16_t x, int16_t y, int firstRecord, int recordCount) {
  size_t widest = 0;
  for (int j = 0; j < recordCount; ++j)
    widest = std::max(widest, getRecord(firstRecord + j).size());
  int16_t x2 = int16_t(x + 8 * int(widest) + 12);
  int16_t y2 = int16_t(y + 8 * recordCount + 40);
  SavedImage window = openFramedWindow(x, y, x2, y2);
  std::string title = getRecord(titleRecord);
  drawText(centred(x, x2, title), int16_t(y + 10), title);
  line(int16_t(x + 6), int16_t(y + 22), int16_t(x2 - 6), int16_t(y + 22));
  for (int j = 0; j < recordCount; ++j)
    drawText(int16_t(x + 6), int16_t(y + 26 + 8 * j), getRecord(firstRecord + j));
  std::string prompt = getRecord(promptRecord);
  int16_t yp = int16_t(y + 8 * recordCount + 30);
  drawText(centred(x, x2, prompt), yp, prompt);
  SavedImage promptImage = saveAreaAlways(int16_t(x + 6), yp, int16_t(x2 - 6), int16_t(yp + 7));
  while (!keyPressed()) {
    // XOR of the prompt image with its own pixels blanks it; the next pass brings it back.
    putSaved(promptImage, int16_t(x + 6), yp, xorPut);
    delayMs(500);
  }
  closeFramedWindow(window, x, y);
  releaseImage(promptImage);
  readKeyCode();
}

}  // namespace trox

// The line editor with its blinking underline (150 ms on, 150 ms off, 5 ms steps).
#include "ui/line_editor.h"

#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "ui/error_report.h"
#include "ui/glyph_text.h"
#include "ui/key_reader.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

// Collects typed characters in a loop: blink the underline at the next free cell, read one key,
// then finish, delete or append. The text and the pixel position move together, 8 pixels per
// character, so with x = 100 and three characters the underline stands at 124. The blink leaves
// its key unread for readKeyCode, which also leaves the raw character in screenState.
constexpr int phaseMs = 150;  // looked at every 5 ms

void drawUnderline(int16_t pos, int16_t y, uint8_t colour) {
  setColor(colour);
  line(pos, int16_t(y + 7), int16_t(pos + 7), int16_t(y + 7));
  line(pos, int16_t(y + 8), int16_t(pos + 7), int16_t(y + 8));
  setColor(uint8_t(getMaxColor()));
}

// Returns with the underline erased in either phase, so no trace of it stays behind when the
// position moves.
void blinkUnderline(int16_t pos, int16_t y) {
  drawUnderline(pos, y, 0);
  while (!keyPressed()) {
    drawUnderline(pos, y, 1);
    bool key = waitForKeyMs(phaseMs, 5);
    drawUnderline(pos, y, 0);
    if (key) break;
    waitForKeyMs(phaseMs, 5);
  }
}

void clearField(int16_t x, int16_t y, int maxLen) {
  drawText(x, y, std::string(size_t(maxLen), ' '));
}

}  // namespace

void lineEditor(int16_t x, int16_t y, std::string& text, KeyCode& lastKey, int maxLen) {
  text.clear();
  int16_t pos = x;
  bool fresh = true;
  for (;;) {
    blinkUnderline(pos, y);
    KeyCode k = readKeyCode();
    lastKey = k;
    switch (k) {
      case keyF1:
      case keyUp:
      case keyLeft:
      case keyRight:
      case keyDown:
      case keyEsc:
      case keyEnter:
        // ESC returns the text typed so far just as Enter does; the caller must tell them apart by
        // lastKey.
        return;
      case keyDel:
      case keyBackspace:
        if (!text.empty()) {
          text.pop_back();
          pos = int16_t(pos - 8);
          clearField(x, y, maxLen);
          drawText(x, y, text);
        }
        break;
      // These digits have key codes of their own but are text here, so the character comes from
      // lastKeyChar, not from k.
      case keyDigit8:
      case keyDigit2:
      case keyDigit4:
      case keyDigit6:
      case keyOther:
        if (int(text.size()) >= maxLen) {
          reportError(29);
          break;
        }
        text.push_back(char(screenState.lastKeyChar));
        if (fresh) {
          clearField(x, y, maxLen);
          drawText(x, y, text);
          fresh = false;
        } else {
          drawText(pos, y, text.substr(text.size() - 1));
        }
        pos = int16_t(pos + 8);
        break;
      default:
        break;
    }
  }
}

}  // namespace trox

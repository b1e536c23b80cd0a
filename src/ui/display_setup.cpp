// The display setup: one pair of lines per recoding table, so that only the pair made for the
// display's character generator reads correctly.
#include "ui/display_setup.h"

#include <string>

#include "platform/bios_keys.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "ui/colours.h"
#include "ui/cp866_text.h"
#include "ui/recoding.h"
#include "ui/screen_state.h"

namespace trox {

void displaySetup() {
  uint8_t previous = recoding.displayCodePage;
  window(1, 1, consoleColumns, consoleRows);
  setColours(15, 0);
  clrScr();
  const std::string question = cp866("Настройка на кодировку знакогенератора:                  ");
  const std::string answer = cp866("     если Вы легко можете прочитать эту строку, нажмите F");
  for (int k = 0; k <= 3; ++k) {
    gotoXY(11, 3 * k + 8);
    writeText(recodeText(question, k));
    gotoXY(11, 3 * k + 9);
    writeLine(recodeText(answer, k) + std::to_string(k + 1));
  }
  writeLine("");
  writeLine("");
  for (;;) {
    uint8_t ch = readKey();
    if (ch == biosKey("Esc").ch) {
      recoding.displayCodePage = previous;
      return;
    }
    int code = ch == 0 ? readKey() : ch;
    int candidate = code - biosKey("F1").scan;
    if (candidate >= 0 && candidate <= 3) {
      recoding.displayCodePage = uint8_t(candidate);
      break;
    }
  }
  writeLine("");
  gotoXY(16, whereY());
  writeText(cp866("Ваш компьютер оснащен цветным дисплеем (Y/N) ? "));
  clrEol();
  std::string reply = readLine();
  screenState.colourDisplay = !(!reply.empty() && (reply[0] == 'N' || reply[0] == 'n'));
}

}  // namespace trox

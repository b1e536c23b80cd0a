// A test program for the end-to-end tests and the screens target: trox's start-up and main menu,
// where the digits 1 to 6 open one toolkit dialogue each and write its result on the standard
// output, so that dialogues are reached before (or apart from) the commands that open them.
#include <cstdio>
#include <string>

#include "app/main_menu.h"
#include "app/trox_main.h"
#include "model/key_code.h"
#include "platform/platform_main.h"
#include "ui/choice_menu.h"
#include "ui/cp866_text.h"
#include "ui/cursor.h"
#include "ui/error_report.h"
#include "ui/file_name_entry.h"
#include "ui/framed_window.h"
#include "ui/glyph_text.h"
#include "ui/info_box.h"
#include "ui/key_reader.h"
#include "ui/line_editor.h"
#include "ui/screen_state.h"
#include "ui/text_screen_switch.h"

namespace trox {
namespace {

void report(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

void openDialogue(char which) {
  switch (which) {
    case '1':
      reportError(5);
      report("error box closed");
      break;
    case '2': {
      // The disk menu's box: a heading of three lines and the two items.
      ChoiceMenuState menu;
      int16_t result = choiceMenu(400, 120, menu, 895, 5, 2);
      report("choice " + std::to_string(result) + " current " + std::to_string(menu.current));
      closeChoiceMenu(menu, 400, 120);
      break;
    }
    case '3':
      infoBox(0, 0, 914, 8);
      report("info box key " + std::to_string(screenState.lastKeyChar));
      break;
    case '4': {
      SavedImage box = openFramedWindow(160, 150, 480, 175);
      drawText(170, 155, cp866("Число точек (не более 4 знаков):"));
      drawText(280, 164, "100");
      std::string text;
      KeyCode last = keyOther;
      lineEditor(280, 164, text, last, 4);
      closeFramedWindow(box, 160, 150);
      report("line \"" + text + "\" key " + std::to_string(int(last)));
      break;
    }
    case '5': {
      std::string name;
      SavedImage box;
      int16_t boxX = 0, boxY = 0;
      uint32_t size = 0;
      fileNameEntry(name, box, boxX, boxY, size);
      closeFramedWindow(box, boxX, boxY);
      report("file name \"" + name + "\"");
      break;
    }
    case '6':
      enterTextScreen();
      reportError(-17);
      leaveTextScreen();
      report("text error closed");
      break;
    default:
      break;
  }
}

// The digits 1 to 6 open a dialogue; every other key goes to the main menu as in trox.
int dialogueMain() {
  startProgram();
  for (;;) {
    waitKeyBlinking();
    KeyCode key = readKeyCode();
    char typed = char(screenState.lastKeyChar);
    bool plainKey = key == keyOther || key == keyDigit2 || key == keyDigit4 || key == keyDigit6;
    if (plainKey && typed >= '1' && typed <= '6') {
      toggleCursor();
      openDialogue(typed);
      toggleCursor();
    } else {
      runMenuKey(key);
    }
  }
}

}  // namespace
}  // namespace trox

int main(int argc, char** argv) { return trox::runPlatform(argc, argv, trox::dialogueMain); }

// The help's topics. Every topic clears the content area, writes its title in red on white
// and its lines in yellow on blue, and ends with the page foot (F10 back, ESC out of the help).
#include "help/help_pages.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "help/help.h"
#include "model/key_code.h"
#include "platform/console.h"
#include "session/program_engine.h"
#include "sim/settings.h"
#include "ui/colours.h"
#include "ui/key_reader.h"
#include "ui/message_file.h"
#include "ui/text_windows.h"

namespace trox {
namespace {

// Draws the help topics and handles the keys pressed in them. openHelp picks the routine for a
// topic; menus and notices call openHelp again for the screen they lead to, so open topics nest on
// the call stack. F10 goes back one level, while ESC sets helpState.helpExit, which callers test
// after a nested topic returns so that the whole stack unwinds. Texts are message records, and the
// layout tables hold their numbers and positions.
enum : uint8_t { black = 0, blue = 1, red = 4, magenta = 5, yellow = 14, white = 15 };

void put(uint8_t foreground, uint8_t background, const std::string& text) {
  setColours(foreground, background);
  writeText(text);
}

void textLine(int record) {
  setColours(yellow, blue);
  writeLine(getMessage(record));
}

void textLines(int first, int last) {
  for (int r = first; r <= last; ++r) textLine(r);
}

// The whole content area in the page colours, then the topic's own window.
void beginTopic(int left) {
  window(2, 4, 79, 20);
  setColours(yellow, blue);
  clrScr();
  window(left, 4, 79, 21);
}

void pageFoot() {
  // Positions count from the current window's corner, so the foot needs the full-screen window.
  // That window stays set afterwards, and code that goes on drawing in the topic must set its own
  // again.
  window(1, 1, 80, 25);
  writeAt(9, 21, white, blue, getMessage(215));
  writeAt(37, 21, white, blue, getMessage(216));
}

void title(int record, int col, int row) {
  writeAt(col, row, red, white, getMessage(record));
  setColours(yellow, blue);
  // Ends the title's line in the page colours, so that drawMenu can go straight on with its text
  // lines; showPage picks its own row instead.
  writeLine("");
}

// Waits for one key; ESC leaves the whole help.
void waitPageKey() {
  if (readKeyCode() == keyEsc) helpState.helpExit = true;
}

// Pages: a title and lines of text; a 0 in the line list ends it, enterLine stands for the
// line with the Enter sign of page 2.
constexpr int16_t enterLine = -1;
// Rows and columns are relative to the window set by beginTopic, whose top is screen row 4:
// titleRow 2 is screen row 5.
struct PageLayout {
  uint8_t left;
  int16_t title;
  uint8_t titleCol, titleRow, textRow;
  std::array<int16_t, 20> lines;
};

template <typename... R>
constexpr std::array<int16_t, 20> lineList(R... records) {
  // Entries without a record become 0, the end mark: the 11 records of page 1 are followed by 9
  // zeros. A list of 20 would have no end mark and stop at the end of the array.
  return std::array<int16_t, 20>{int16_t(records)...};
}

// clang-format off
// left  title  col row  text row  lines
const PageLayout pages[7] = {
    {6,  217, 21, 2, 4, lineList(218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228)},
    {2,  229, 25, 1, 2, lineList(230, 231, 232, enterLine, 235, 236, 237, 238, 239, 240, 241,
                                 242, 243, 244, 245)},
    {2,  246, 16, 2, 4, lineList(247, 248, 249, 250, 251, 252, 253, 254, 255, 256, 257, 258,
                                 259)},
    {6,  276, 21, 2, 4, lineList(277, 278, 279, 280, 281, 282, 283, 284, 382, 285)},
    {6,  412, 23, 2, 4, lineList(413, 414, 415, 416, 417, 418, 419, 420, 421, 422)},
    {2,  349, 23, 1, 2, lineList(350, 351, 352, 353, 354, 355, 356, 357, 358, 359, 360, 361,
                                 362, 363, 364, 365)},
    {15, 465, 1,  2, 3, lineList(466, 467, 468, 469, 470, 471, 472, 473, 474, 475, 476, 477,
                                 478, 479)},
};
// clang-format on

void showPage(int n) {
  // n must be 1 to 7; it is not checked here.
  const PageLayout& p = pages[n - 1];
  beginTopic(p.left);
  title(p.title, p.titleCol, p.titleRow);
  gotoXY(1, p.textRow);
  for (int16_t record : p.lines) {
    if (record == 0) break;
    if (record == enterLine) {
      // Records 233 and 234 are the two halves of one line around the sign. textLine would end the
      // line after each half, so they are written with put and the line is ended once.
      put(yellow, blue, getMessage(233));
      put(white, blue, "\x1B\x2D\xD9");  // the Enter sign, as stored
      put(yellow, blue, getMessage(234));
      writeLine("");
      continue;
    }
    textLine(record);
  }
  pageFoot();
  waitPageKey();
}

// Topic menus: a title, lines, a prompt and a row of choices at row 16.
struct Choice {
  int16_t record;
  uint8_t col;
  HelpTopic opens;
};
// The text is the unbroken run of records firstLine to lastLine. Entries of choices beyond
// choiceCount are fillers, which the wrapping of the selection keeps out of reach.
struct MenuLayout {
  uint8_t left;
  int16_t title;
  uint8_t titleCol, titleRow;
  int16_t firstLine, lastLine;
  int16_t prompt;
  uint8_t promptCol, promptRow;
  uint8_t choiceCount;
  Choice choices[3];
};

// clang-format off
const MenuLayout menus[3] = {
    {2, 197, 28, 1, 198, 210, 211, 31, 15, 3,
     {{212, 6, HelpTopic::page1}, {213, 28, HelpTopic::page2}, {214, 50, HelpTopic::page3}}},
    {2, 260, 22, 1, 261, 271, 272, 31, 14, 3,
     {{273, 8, HelpTopic::page4}, {274, 21, HelpTopic::choicesM}, {275, 52, HelpTopic::page6}}},
    {3, 953, 22, 2, 954, 964, 965, 31, 15, 2,
     {{966, 23, HelpTopic::page7}, {967, 36, HelpTopic::choicesO}, {0, 0, HelpTopic::none}}},
};
// clang-format on

// One choice of a row of choices: the selected one yellow on magenta, the others white on blue.
void putChoice(int col, int row, int16_t record, bool selected) {
  writeAt(col, row, selected ? yellow : white, selected ? magenta : blue, getMessage(record));
}

// Brings a 1-based choice back into range after a step past either end: of 3 choices, 0 becomes 3
// and 4 becomes 1.
int wrapChoice(int choice, int count) {
  if (choice < 1) return count;
  if (choice > count) return 1;
  return choice;
}

void drawChoices(const MenuLayout& m, int selected) {
  // Set again because pageFoot leaves the full-screen window. Row 16 of this window is screen row
  // 19.
  window(m.left, 4, 79, 21);
  for (int i = 0; i < m.choiceCount; ++i)
    putChoice(m.choices[i].col, 16, m.choices[i].record, i + 1 == selected);
}

void drawMenu(const MenuLayout& m) {
  beginTopic(m.left);
  title(m.title, m.titleCol, m.titleRow);
  textLines(m.firstLine, m.lastLine);
  writeAt(m.promptCol, m.promptRow, red, white, getMessage(m.prompt));
  pageFoot();
}

void topicMenu(const MenuLayout& m, int16_t& choice) {
  drawMenu(m);
  for (;;) {
    // choice refers to a field of helpState, so the selection outlasts the menu. The arrow keys
    // may push it to 0 or choiceCount + 1; it is wrapped here before it is used as an index or
    // shown.
    choice = int16_t(wrapChoice(choice, m.choiceCount));
    drawChoices(m, choice);
    switch (readKeyCode()) {
      case keyLeft:
        --choice;
        break;
      case keyRight:
        ++choice;
        break;
      case keyEnter:
        openHelp(m.choices[choice - 1].opens);
        if (helpState.helpExit) return;
        // The opened topic has overwritten the content area, so the whole menu is drawn again and
        // not just its choices.
        drawMenu(m);
        break;
      case keyF10:
        return;
      case keyEsc:
        helpState.helpExit = true;
        return;
      default:
        break;
    }
  }
}

// Notice pages: a title, lines and a highlighted line that names the one screen they lead to.
void noticeD() {
  for (;;) {
    beginTopic(3);
    title(396, 26, 1);
    textLines(397, 411);
    window(2, 4, 79, 21);
    writeAt(18, 17, red, white, getMessage(272));
    put(yellow, magenta, " " + getMessage(273) + getMessage(189) + " ");
    pageFoot();
    // Keys other than Enter, F10 and ESC are ignored without redrawing. Enter leaves just this
    // inner loop; after page 5 returns, the outer loop draws the notice again.
    for (;;) {
      const KeyCode key = readKeyCode();
      if (key == keyEnter) break;
      if (key == keyF10) return;
      if (key == keyEsc) {
        helpState.helpExit = true;
        return;
      }
    }
    openHelp(HelpTopic::page5);
    if (helpState.helpExit) return;
  }
}

// The lead, the highlighted record and the tail are written one after another as running text. The
// tail is a literal, not a message record, and may be empty.
struct NoticeLayout {
  uint8_t left;
  int16_t title;
  uint8_t titleCol;
  int16_t firstLine, lastLine, lead, highlighted;
  const char* tail;
  HelpTopic opens;
};
const NoticeLayout noticeE = {2, 366, 29, 367, 378, 379, 380, " ).", HelpTopic::menuA};
const NoticeLayout noticeF = {3, 973, 29, 974, 985, 986, 987, "", HelpTopic::menuA};

// Enter opens the screen the page names and shows the page again; any other key returns.
void notice(const NoticeLayout& n) {
  for (;;) {
    beginTopic(n.left);
    title(n.title, n.titleCol, 2);
    gotoXY(1, 4);
    textLines(n.firstLine, n.lastLine);
    put(yellow, blue, getMessage(n.lead));
    put(yellow, magenta, getMessage(n.highlighted));
    put(yellow, blue, n.tail);
    pageFoot();
    const KeyCode key = readKeyCode();
    if (key == keyEsc) helpState.helpExit = true;
    if (key != keyEnter) return;
    openHelp(n.opens);
    if (helpState.helpExit) return;
  }
}

// Pages with choices: the text box under the row of choices follows the choice.
void methodText(int choice) {
  // All six rows are cleared to blue first, so that a shorter box leaves nothing of a taller one
  // drawn before it.
  window(2, 15, 79, 20);
  setColours(yellow, blue);
  clrScr();
  static constexpr int16_t first[4] = {73, 80, 84, 91}, last[4] = {77, 83, 89, 95};
  // Choice 3 has records 84 to 89, six rows, and its box fills screen rows 15 to 20, the full
  // cleared height. Choice 2 has four rows, 15 to 18.
  const int rows = last[choice - 1] - first[choice - 1] + 1;
  window(2, 15, 79, 15 + rows - 1);
  setColours(black, white);
  clrScr();
  for (int i = 0; i < rows; ++i) {
    gotoXY(1, i + 1);
    const int record = first[choice - 1] + i;
    writeText(getMessage(record));
    // Record 90 continues the last line of choice 3; the box has no row left for it.
    if (record == 89) writeText(" " + getMessage(90));
  }
}

void optText(int choice) {
  window(16, 11, 64, 20);
  setColours(yellow, blue);
  clrScr();
  // Nine consecutive records belong to each choice: 438 to 446 for choice 1, 447 to 455 for choice
  // 2 and 456 to 464 for choice 3.
  const int first = 438 + 9 * (choice - 1);
  for (int i = 0; i < 9; ++i) {
    gotoXY(1, i + 1);
    writeText(getMessage(first + i));
  }
}

// choices and choiceCol are parallel arrays, of which the first choiceCount entries count. The
// text function receives the 1-based choice and draws in a window of its own.
struct ChoicesLayout {
  uint8_t left;
  int16_t title;
  uint8_t titleCol, titleRow;
  int16_t firstLine, lastLine;  // lastLine < firstLine: none
  int16_t prompt;               // 0: none
  uint8_t promptCol, promptRow, choiceRow, choiceCount;
  int16_t choices[4];
  uint8_t choiceCol[4];
  void (*text)(int choice);
};
// clang-format off
const ChoicesLayout choicesM = {2, 335, 18, 1, 336, 343, 344, 31, 10, 11, 4,
                                {345, 346, 347, 348}, {3, 25, 43, 63}, methodText};
const ChoicesLayout choicesO = {3, 968, 18, 2, 969, 969, 0, 0, 0, 6, 3,
                                {970, 971, 972, 0}, {13, 39, 57, 0}, optText};
// clang-format on

void pageWithChoices(const ChoicesLayout& c, int16_t& choice) {
  beginTopic(c.left);
  title(c.title, c.titleCol, c.titleRow);
  // A page without a prompt starts its text at row 4 instead of directly below the title.
  if (c.prompt == 0) gotoXY(1, 4);
  textLines(c.firstLine, c.lastLine);
  if (c.prompt != 0) writeAt(c.promptCol, c.promptRow, red, white, getMessage(c.prompt));
  pageFoot();
  for (;;) {
    choice = int16_t(wrapChoice(choice, c.choiceCount));
    // Needed on each pass, because the text function and the reset below leave other windows set.
    // With choicesM, row 11 here is screen row 14, just above the text box.
    window(c.left, 4, 79, 21);
    for (int i = 0; i < c.choiceCount; ++i)
      putChoice(c.choiceCol[i], c.choiceRow, c.choices[i], i + 1 == choice);
    c.text(choice);
    // Restores the full-screen window before waiting, so that it is in place whichever key
    // returns.
    window(1, 1, 80, 25);
    switch (readKeyCode()) {
      case keyLeft:
        --choice;
        break;
      case keyRight:
        ++choice;
        break;
      // Enter opens nothing here and goes back just as F10 does. Moving the selection changes the
      // help's own choice, not the simulation settings.
      case keyEnter:
      case keyF10:
        return;
      case keyEsc:
        helpState.helpExit = true;
        return;
      default:
        break;
    }
  }
}

}  // namespace

// Maps a 1-based grid cell to its topic: column 1, row 4 gives noticeD, and rows 2 and 3 of column
// 2 share page4. A cell outside the grid gives none, which openHelp ignores.
HelpTopic helpTopicOf(int column, int row) {
  static constexpr HelpTopic grid[3][4] = {
      {HelpTopic::menuA, HelpTopic::menuB, HelpTopic::menuC, HelpTopic::noticeD},
      {HelpTopic::page1, HelpTopic::page4, HelpTopic::page4, HelpTopic::page5},
      {HelpTopic::noticeE, HelpTopic::choicesM, HelpTopic::choicesO, HelpTopic::noticeF},
  };
  if (column < 1 || column > 3 || row < 1 || row > 4) return HelpTopic::none;
  return grid[column - 1][row - 1];
}

void openHelp(HelpTopic topic) {
  HelpState& h = helpState;
  switch (topic) {
    case HelpTopic::menuA:
      topicMenu(menus[0], h.menuChoiceA);
      break;
    case HelpTopic::menuB:
      topicMenu(menus[1], h.menuChoiceB);
      break;
    case HelpTopic::menuC:
      topicMenu(menus[2], h.menuChoiceC);
      break;
    case HelpTopic::page1:
    case HelpTopic::page2:
    case HelpTopic::page3:
    case HelpTopic::page4:
    case HelpTopic::page5:
    case HelpTopic::page6:
    case HelpTopic::page7:
      showPage(int(topic) - int(HelpTopic::page1) + 1);
      break;
    case HelpTopic::noticeD:
      noticeD();
      break;
    case HelpTopic::noticeE:
      notice(noticeE);
      break;
    case HelpTopic::noticeF:
      notice(noticeF);
      break;
    case HelpTopic::choicesM:
      h.methodChoice = int16_t(programEngine().simSettings.integrationMethod);
      pageWithChoices(choicesM, h.methodChoice);
      break;
    case HelpTopic::choicesO:
      pageWithChoices(choicesO, h.optChoice);
      break;
    case HelpTopic::none:
      break;
  }
}

void openHelpTopic(int column, int row) { openHelp(helpTopicOf(column, row)); }

}  // namespace trox

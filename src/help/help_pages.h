// The help's topics: plain pages, topic menus, notice pages and pages with choices, each on
// the content area of the help frame drawn by the main help screen.
#pragma once

namespace trox {

// Opens the topic of grid cell (column, row); returns when it is left (helpExit set on ESC).
void openHelpTopic(int column, int row);

// Which page the topic of a grid cell is, as a tag: used by the main screen and the tests.
enum class HelpTopic {
  none,
  menuA,
  menuB,
  menuC,
  page1,
  page2,
  page3,
  page4,
  page5,
  page6,
  page7,
  noticeD,
  noticeE,
  noticeF,
  choicesM,
  choicesO,
};
HelpTopic helpTopicOf(int column, int row);
// Opens a topic by its tag.
void openHelp(HelpTopic topic);

}  // namespace trox

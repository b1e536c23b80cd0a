// The display setup screen: which character set the text screen shows and whether the display
// shows colours.
#pragma once

namespace trox {

// Shows the four variants of the question, reads F1..F4 (ESC keeps everything) and asks about
// a colour display.
void displaySetup();

}  // namespace trox

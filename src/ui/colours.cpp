// The colour setters and their monochrome mapping.
#include "ui/colours.h"

#include "platform/console.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

// Passes colours straight through on a colour display; on a monochrome one, reduces them to a
// contrasting black and white pair that the setters keep in step through
// screenState.monoBackground.
constexpr uint8_t black = 0, blue = 1, white = 15;

}  // namespace

void setTextColour(uint8_t colour) {
  if (screenState.colourDisplay) {
    textColor(colour);
    return;
  }
  textColor(screenState.monoBackground == black ? white : black);
}

void setBackColour(uint8_t colour) {
  if (screenState.colourDisplay) {
    textBackground(colour);
    return;
  }
  screenState.monoBackground = colour == blue ? black : white;
  textBackground(screenState.monoBackground);
  // Contrast chosen for the old background could be invisible on the new one, so the text colour
  // follows at once.
  textColor(screenState.monoBackground == black ? white : black);
}

void setColours(uint8_t foreground, uint8_t background) {
  setTextColour(foreground);
  setBackColour(background);
}

}  // namespace trox

// The one instance of the toolkit's screen state.
#include "ui/screen_state.h"

namespace trox {

ScreenState screenState;

void resetScreenState() { screenState = ScreenState{}; }

}  // namespace trox

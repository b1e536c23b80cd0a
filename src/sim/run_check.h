// The check made after every integration step: overflow of a block output,
// ESC and F1 from the keyboard.
#pragma once

namespace trox {

// Sets runState.runError: the highest-numbered block whose output is above
// overflowLimit in magnitude (or NaN), -1 for ESC, else 0. Does nothing while
// runChecks is false.
void runCheck();

}  // namespace trox

// The check made after every integration step: overflow of a block output, the host's stop
// request and the step budget.
#pragma once

namespace trox {

struct Engine;

// Sets runState.runError: the highest-numbered block whose output is above overflowLimit in
// magnitude (or NaN); else -1 when the host asks to stop or the step budget is spent; else 0.
// Does nothing while runChecks is false.
void runCheck(Engine& engine);

}  // namespace trox

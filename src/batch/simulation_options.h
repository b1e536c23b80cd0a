// The simulation options shared by simulate and optimise: checked, then put
// into the settings the run reads.
#pragma once

#include <ostream>

#include "batch/commands.h"

namespace trox {

struct Engine;

// Checks the options against each other and the defaults they leave, and
// sets engine.simSettings and the step budget. False after a usage error on err:
// a non-finite or non-positive tolerance, a zero or non-finite step, times
// whose span is not finite, or a fixed step that needs more steps than allowed.
bool applySimulationOptions(Engine& engine, const SimulationOptions& options, std::ostream& err);

}  // namespace trox

// Frequency analysis without the screen: opening it, command lines typed key
// by key, and the response on the plot's grid. The work of trox-batch freq,
// shared with the Python module.
#pragma once

#include <string>

#include "freq/command_language.h"
#include "freq/frequency_response.h"

namespace trox {

struct Engine;

// Names the transfer-function blocks as the screen does when it opens; false
// (the screen's error 15) when the model has none.
bool openFrequencyAnalysis(Engine& engine);

// Types the line key by key, as the screen takes it, and executes it. A line
// longer than commandLineLimit stops at the key that overflows it: the
// outcome is then an unmarked error 29.
CommandOutcome typeCommandLine(Engine& engine, const std::string& typed);

// The response of w at n frequencies (2 to maxResponsePoints) from 10^lgMin to
// 10^lgMax, set as the engine's frequency range, as the plot computes it, and
// the angular frequencies of its grid in omegas. False when the range gives
// no response.
bool responseOnGrid(Engine& engine, const TransferFunction& w, float lgMin, float lgMax, int n,
                    ResponseMode mode, FrequencyResponse& response, float* omegas);

}  // namespace trox

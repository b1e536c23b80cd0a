// Throwing away everything computed from the model when the model changes.
#pragma once

namespace trox {

// Data derived from the model that lives outside the simulation engine (the
// frequency labels) is freed through these hooks; null = nothing to free.
struct DerivedDataHooks {
  void (*discardFrequencyData)() = nullptr;
};

extern DerivedDataHooks derivedDataHooks;

// Marks the model changed and unsaved, clears modelPrepared and runStarted,
// sets recordedCount to 0 and frees the prepared order, the run buffers, the
// result store and the frequency data.
void discardDerivedData();

}  // namespace trox

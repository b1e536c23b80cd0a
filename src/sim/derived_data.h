// Throwing away everything computed from the model, and marking the model changed.
#pragma once

namespace trox {

struct Engine;

// Frees what was computed from the model: the prepared order (modelPrepared and runStarted
// cleared, recordedCount 0), the run buffers, the result store and the frequency labels. The
// model's own flags stay.
void discardDerivedData(Engine& engine);

// A changed setting or parameter value: the next run starts at t0 instead of continuing.
void restartRuns(Engine& engine);

// An edit of the model: sets modelChanged, clears modelSaved and discards the derived data.
void markModelChanged(Engine& engine);

}  // namespace trox

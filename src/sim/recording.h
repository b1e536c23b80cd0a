// The recording of a run's points: the result store in memory, or the host's result file in
// disk mode (offered when the store does not fit), halved whenever the series are full.
#pragma once

namespace trox {

struct Engine;

// The points per series the recording works with: the store's own length, whatever the
// setting says now (at least 2, or there would be no interval).
int recordLength(Engine& engine);

// Makes the store (or takes the disk-mode offer) and records point 0; false when the run
// cannot record (error 20 reported, or the offer declined).
bool setUpRecording(Engine& engine);

// Records the outputs as the next point, halving the series first when they are full.
void recordNextPoint(Engine& engine);

// Halves the stored points and doubles the record interval.
void compressGraphs(Engine& engine);

// The recorded series of block (1-based): rows = pointCount valid points at
// times t0 + i * recordInterval; null with rows = 0 when nothing is recorded.
const float* resultColumn(Engine& engine, int block, int& rows);

}  // namespace trox

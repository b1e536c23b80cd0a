// The simulation run: setting up, the interval loop with recording into the
// result store, the halving of the points and the elapsed-time display.
#pragma once

#include <cstdint>
#include <vector>

#include "sim/result_store.h"

namespace trox {

struct Engine;

// The limit of a block output's magnitude; above it the run stops.
constexpr float overflowLimit = 1.0e20f;

struct RunState {
  float simTime = 0;              // current time t
  float recordInterval = 0;       // time between two recorded points
  int16_t graphLength = 100;      // points per block in a plain run (setting, at most 500)
  int16_t pointCount = 0;         // points recorded so far in each series
  int16_t recordedCount = 0;      // series in the result store; 0 = not set up
  bool runStarted = false;        // a run completed at least one interval
  bool graphsCompressed = false;  // points were halved since the windows were drawn
  bool optimiserRun = false;      // nothing recorded or shown
  bool diskMode = false;
  int16_t diskRecordCount = 0;
  // 0; n > 0 block n overflowed; -1 ESC or a Fehlberg (or fixed-step) step
  // failure; -2 Kutta-Merson step failure. Cleared when a run is set up.
  int16_t runError = 0;
  bool runChecks = true;  // false during the fast run commands
  // Checked steps left before a run stops as if ESC were pressed, so that no setting can make
  // a run go on for ever (the batch tool's --max-steps); negative = no limit.
  int64_t stepBudget = -1;
  bool stepBudgetSpent = false;     // the budget stopped a run
  std::vector<float> blockOutputs;  // indexed by block number, element 0 unused
  // V vectors of workStride reals (x, dx, scratch) from workArea[workOffset],
  // which allocateWorkArea aligns
  std::vector<float> workArea;
  std::size_t workOffset = 0;
  int workVectors = 0;  // V the work area was made for
  ResultStore resultStore;
};

// Frees every buffer and puts the run state as at program start.
void resetRunState(Engine& engine);

// Work vector k (0 = state vector x, 1 = derivative vector dx) of the work area.
float* workVector(Engine& engine, int k);

// The length of a work vector: the state count, rounded up to a multiple of 8
// where that spares the methods' vector loops a scalar tail of 2 to 7 states
// (eight to a vector on AVX2; a tail of one costs less than a second vector).
// The padding stays 0: the evaluation neither reads nor writes it, and the
// loops over it add products of zeros.
int workStride(const Engine& engine);

// Frees the outputs, the work area and the result store (sizes become 0).
void releaseRunBuffers(Engine& engine);

// The result menu's run commands: F3 fresh, F9 continue; fast = Alt-F3 / Alt-F9.
void startRun(Engine& engine, bool fresh, bool fast);

// Sets up a run; graphMode records into the result store. False after an
// error (20: no memory for the work area) or a declined disk-mode offer. A
// started run in graph mode continues, doubling tK first when it reached it.
bool initRun(Engine& engine, bool graphMode);

// The interval loop from simTime to tK, then the elapsed time and the signal.
void runSimulation(Engine& engine);

}  // namespace trox

// Preparation of the model for simulation: the evaluation order, the state
// numbering and each block's auxIndex, built once and reused until the model changes.
#pragma once

#include <cstdint>
#include <vector>

namespace trox {

struct Engine;

// One block in evaluation order. params is the block's own array (blocks with
// memory write into it), not a copy. 32 bytes, so that the evaluation sweeps
// little memory.
struct OrderEntry {
  uint8_t type = 0;
  int16_t block = 0;
  int32_t firstState = 0;  // 1-based index into the state vector; 0 = no states
  int16_t input1 = 0;
  int16_t input2 = 0;
  int16_t paramCount = 0;
  int16_t nb = 0;  // type 1: numerator degree (-1: unusable layout); 0 otherwise
  float* params = nullptr;
  // What the equations read: params itself, or a zero-padded copy of it when
  // the array is shorter than the equation reads (refreshed at every run start).
  const float* values = nullptr;

  // Type 1: the denominator degree (0 for an unusable layout).
  int na() const { return nb < 0 ? 0 : (paramCount - nb - 5) / 2; }
};

// A block whose output depends on its states only: set before the main pass.
struct PrePassEntry {
  enum Kind : uint8_t { firstState, meanSquare, transferFunction };
  int32_t block = 0;
  int32_t state = 0;     // 0-based index of the block's first state
  int32_t position = 0;  // 0-based position in the evaluation order
  Kind kind = firstState;
};

// Values copied in one piece: count values from index from of the states (or
// of the block outputs) to index to of the destination.
struct CopySpan {
  int32_t to = 0;
  int32_t from = 0;
  int32_t count = 0;
  bool fromStates = false;
};

// A block that owns states, in the order the blocks got their positions.
// (State indices are 32-bit: 30,000 blocks of three states pass 16 bits.)
struct StateBlockEntry {
  int16_t block = 0;
  int32_t firstState = 0;
  int16_t position = 0;  // 1-based position in the evaluation order
};

// Consecutive positions of one type, evaluated as one tight loop.
struct EvalRun {
  uint8_t type = 0;
  int32_t first = 0;  // 0-based position of the first entry
  int32_t count = 0;
  // Gathered runs only: where its spans start in inputSpans, how many, and
  // the offset of its parameter columns in runParams.
  int32_t firstSpan = 0;
  int32_t spanCount = 0;
  int32_t columns = 0;
};

struct PreparedModel {
  std::vector<OrderEntry> evalOrder;  // position p is evalOrder[p - 1]
  std::vector<StateBlockEntry> stateBlockList;
  // Outputs that are the block's first state: output block to := state from,
  // consecutive blocks with consecutive states merged into one span.
  std::vector<CopySpan> prePassSpans;
  std::vector<PrePassEntry> prePassOther;  // type 11 and type 1, after them
  std::vector<float> paddedValues;         // 6 values per block with a short array
  std::vector<EvalRun> evalRuns;           // the evaluation order cut into runs of one type
  // Runs of the types with a gatheredParamCount: where their inputs come from
  // (an input that the pre-pass copies from a state is read from that state;
  // to counts from the run's first block), each run's parameter columns
  // (copies, refreshed with the padded values) and room for the inputs of the
  // longest such run.
  std::vector<CopySpan> inputSpans;
  std::vector<float> runParams;
  std::vector<float> runScratch;
  int stateCount = 0;
  bool modelPrepared = false;
};

// Parameters read by a type whose main pass writes derivatives only (its
// output comes from the pre-pass), -1 for the other types. No block of a run
// of such a type reads what the run writes, so the run's inputs can be
// gathered first and its equations computed over contiguous arrays.
constexpr int gatheredParamCount(int type) {
  switch (type) {
    case 11:
      return 0;
    case 2:
      return 1;
    case 3:
    case 8:
      return 2;
    case 4:
    case 7:
    case 9:
      return 3;
    default:
      return -1;
  }
}

// Frees the prepared data and clears modelPrepared.
void resetPreparedModel(Engine& engine);

// Checks every input, orders the blocks and numbers the states. True when the
// prepared data is valid for the current model; false after reporting an error
// (15 empty model, 17 first input missing, 18 second input missing, 19 loop).
// Prepared data whose parameter arrays were replaced since (an accepted entry
// for types 1 and 52) is built anew.
bool prepareModel(Engine& engine);

// Copies the current parameter values into the padded copies of short arrays
// and into the parameter columns of the gathered runs.
void refreshPaddedValues(Engine& engine);

// Degrees of a transfer-function block from its parameters: nb is p1 rounded,
// na = (paramCount - nb - 5) / 2. False when they make no usable layout
// (p1 not a small integer, nb < 0, na < 0 or nb > na); such a block then owns
// no states, feeds through and outputs 0.
bool transferDegrees(const float* params, int paramCount, int& nb, int& na);

// States owned by a block of this type with these parameters (na for type 1).
int blockStateCount(int type, const float* params, int paramCount);

// True when the block's output depends on its states only: ready as an input
// before it has a position.
bool readyByType(int type, const float* params, int paramCount);

}  // namespace trox

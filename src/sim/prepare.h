// Preparation of the model for simulation: the evaluation order, the state
// numbering and each block's auxIndex, built once and reused until the model changes.
#pragma once

#include <cstdint>
#include <limits>
#include <utility>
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
  // the array is shorter than the equation reads (refreshed at every run start);
  // for the entries of the per-block runs, their copy in passValues.
  const float* values = nullptr;

  // Type 1: the denominator degree (0 for an unusable layout).
  int na() const { return nb < 0 ? 0 : (paramCount - nb - 5) / 2; }
};

// A block whose output depends on its states only, other than a copy of its
// first state: set before the main pass.
struct PrePassEntry {
  enum Kind : uint8_t { meanSquare, transferFunction };
  int32_t block = 0;
  // 0-based index of the block's first state; of a transfer function, of the
  // first state its numerator multiplies
  int32_t state = 0;
  const float* numerator = nullptr;  // transfer function: b0..bnb
  int16_t nb = 0;                    // and its degree
  Kind kind = meanSquare;
};

// A difference (type 23) or sum (24) of two outputs that the pre-pass sets
// before it: each input is a first state (-1 - s) or a constant source (its
// block number), as the gathered runs code their inputs.
struct PrePassSum {
  int32_t block = 0;
  int32_t first = 0;
  int32_t second = 0;
  bool difference = false;
};

// Outputs copied from states with constant strides:
// out[to + k * toStride] := x[from + k * fromStride] for k < count.
struct StateCopySpan {
  int32_t to = 0;
  int32_t from = 0;
  int32_t count = 0;
  int32_t toStride = 1;
  int32_t fromStride = 1;
};

// A block that owns states, in the order the blocks got their positions.
// (State indices are 32-bit: 30,000 blocks of three states pass 16 bits.)
struct StateBlockEntry {
  int16_t block = 0;
  int32_t firstState = 0;
  int16_t position = 0;  // 1-based position in the evaluation order
};

// A sine source's last output and the time and frequency it came from. The
// methods evaluate twice at most times (Runge-Kutta's two middle stages, the
// last stage and the end of the step), and a sine is the one costly function
// of time alone. NaNs match nothing, so a fresh memo is computed at once.
struct SineMemo {
  float t = std::numeric_limits<float>::quiet_NaN();
  float frequency = std::numeric_limits<float>::quiet_NaN();
  float value = 0;
};

// What the evaluations inside a step compute of a per-block run: nothing, when
// no block with states or memory reads its outputs, even through other
// blocks; only the draws, for random sources whose outputs nothing of that
// kind reads either (the draws go on from one evaluation to the next); or all
// of it.
enum class StageWork : uint8_t { none, draws, all };

struct EvalRun;
struct EvaluationPass;  // what one evaluation reads and writes (sim/evaluate.cpp)

// A run as the main pass calls it: its function, chosen for its kind and
// type once with the plan rather than at every evaluation.
struct RunCall {
  void (*function)(const EvalRun&, const EvaluationPass&) = nullptr;
  const EvalRun* run = nullptr;
};

// Blocks of one type evaluated as one tight loop. A per-block run evaluates
// entries of passEntries; a gathered run computes the derivatives of a type
// with a gatheredParamCount over parameter columns, its inputs read through
// runInputs, its states either contiguous from firstState or listed in runStates.
struct EvalRun {
  enum Kind : uint8_t { perBlock, gathered, gatheredIndexed };
  // How the inputs of a gathered run lie: consecutive outputs, consecutive
  // states, consecutive states after the first element's input (a chain fed
  // by another block), all one value, or none of these.
  enum Inputs : uint8_t { contiguous, contiguousStates, statesAfterFirst, uniform, scattered };
  uint8_t type = 0;
  Kind kind = perBlock;
  Inputs inputs = scattered;
  bool exactReciprocals = false;  // gathered: every divisor a power of two (none at all counts)
  bool unitGains = false;         // gathered: every gain (the first parameter) 1
  bool floatLags = false;         // gathered lags: computed in float (derivativeKernels::floatLags)
  StageWork inStages = StageWork::all;  // perBlock: what the evaluations inside a step compute
  int32_t first = 0;  // perBlock: index into passEntries; else into runInputs and runStates
  int32_t count = 0;
  int32_t columns = 0;      // gathered runs: offset of the parameter columns in runParams
  int32_t reciprocals = 0;  // and of the bounds of their divisors' reciprocals in runReciprocals
  int32_t memos = 0;        // per-block runs of sines: offset of their memos in sineMemos
  // gathered: the first of the run's consecutive blocks, whose outputs (their
  // first states) it writes as it reads them; 0 when the pre-pass copies them
  int32_t firstOutput = 0;
  int32_t firstState = 0;  // gathered: 0-based first state of the run's first block
  // contiguous: first block output; contiguousStates: first state;
  // statesAfterFirst: the state the second element reads
  int32_t firstInput = 0;
};

struct PreparedModel {
  std::vector<OrderEntry> evalOrder;  // position p is evalOrder[p - 1]
  std::vector<StateBlockEntry> stateBlockList;
  // Outputs that are the block's first state, grouped by type so that the
  // blocks of one type repeated through the model make one strided span; and
  // those of them that the main pass of an evaluation inside a step reads.
  std::vector<StateCopySpan> prePassSpans;
  std::vector<StateCopySpan> stageSpans;
  std::vector<PrePassEntry> prePassOther;  // type 11 and type 1, after them
  // The constant sources, which depend on nothing: their outputs and values
  // (in the block's own or padded array), set before the main pass too.
  std::vector<std::pair<int32_t, const float*>> prePassConstants;
  // The differences and sums of first states and constants, after both (a
  // loop's error, its setpoint less its plant's output): computed from the
  // states themselves, they wait for no copy and no run. And those of them
  // that an evaluation inside a step needs.
  std::vector<PrePassSum> prePassSums;
  std::vector<PrePassSum> stageSums;
  std::vector<float> paddedValues;  // 6 values per block with a short array
  // The main pass: the blocks that give outputs, ordered by dependency level
  // and, within a level, by type, so that blocks of one type make one run;
  // then the blocks whose main pass writes derivatives only, by type.
  std::vector<EvalRun> evalRuns;
  std::vector<OrderEntry> passEntries;  // the entries of the per-block runs, in run order
  // The calls of the runs in order (sim/evaluate.h, bindRunCalls), and of
  // those that an evaluation inside a step computes, some of them only
  // their draws (at the end, those after the last random source whose
  // output they read).
  std::vector<RunCall> runCalls;
  std::vector<RunCall> stageCalls;
  // Copies of the per-block entries' values, one after another in run order,
  // so that the runs sweep one array instead of the blocks' own (refreshed
  // with the padded values); a block that keeps a memory in its array reads that.
  std::vector<float> passValues;
  std::vector<SineMemo> sineMemos;
  // Gathered runs: each element's input (the block number, or -1 - s when
  // the input is the first state s of its block, which the pre-pass copies:
  // reading the state itself spares a read of what was just stored),
  // position and first state (both 0-based; indexed runs read the states from here); the parameter
  // columns (copies in double, which the equations compute in, refreshed with the padded
  // values), the bounds of the reciprocals of the
  // divisors they make, and room for the inputs of the longest contiguous run whose inputs are
  // scattered.
  std::vector<int32_t> runInputs;
  std::vector<int32_t> runPositions;
  std::vector<int32_t> runStates;
  std::vector<double> runParams;
  std::vector<double> runReciprocals;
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

// Values the equation of a type reads (at least one; types 1 and 52 read as
// far as their own layout goes): shorter arrays are read from padded copies.
int valuesNeeded(int type);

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

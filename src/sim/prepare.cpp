// prepareModel: checks the inputs, finds the evaluation order and numbers the states.
//
// The order is defined by repeated passes over the block list: sources first,
// then in each pass every block whose inputs are ready gets the next position,
// readiness being tested against the positions given so far. Repeating the
// passes is quadratic on a chain numbered against its flow, so the pass in
// which each block would be placed is computed directly instead. An input m of
// block n that is not ready by type holds n back until pass(m) when m < n (m
// is placed earlier in the same pass) and until pass(m) + 1 when m > n; so a
// block's pass is a longest-path quantity over its inputs, found by a
// topological sweep. Positions are then ordered by (pass, block number), and
// the error reported is the first one met in that order, the one the passes
// would report.
#include "sim/prepare.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/engine.h"
#include "model/catalogue.h"
#include "model/engine_host.h"
#include "model/model_store.h"
#include "sim/derived_data.h"
#include "sim/evaluation_plan.h"
#include "sim/run.h"

namespace trox {

void resetPreparedModel(Engine& engine) {
  std::vector<OrderEntry>().swap(engine.preparedModel.evalOrder);
  std::vector<StateBlockEntry>().swap(engine.preparedModel.stateBlockList);
  std::vector<StateCopySpan>().swap(engine.preparedModel.prePassSpans);
  std::vector<StateCopySpan>().swap(engine.preparedModel.stageSpans);
  std::vector<PrePassEntry>().swap(engine.preparedModel.prePassOther);
  std::vector<std::pair<int32_t, const float*>>().swap(engine.preparedModel.prePassConstants);
  std::vector<PrePassSum>().swap(engine.preparedModel.prePassSums);
  std::vector<PrePassSum>().swap(engine.preparedModel.stageSums);
  std::vector<float>().swap(engine.preparedModel.paddedValues);
  std::vector<EvalRun>().swap(engine.preparedModel.evalRuns);
  std::vector<OrderEntry>().swap(engine.preparedModel.passEntries);
  std::vector<RunCall>().swap(engine.preparedModel.runCalls);
  std::vector<RunCall>().swap(engine.preparedModel.stageCalls);
  std::vector<float>().swap(engine.preparedModel.passValues);
  std::vector<SineMemo>().swap(engine.preparedModel.sineMemos);
  std::vector<int32_t>().swap(engine.preparedModel.runInputs);
  std::vector<int32_t>().swap(engine.preparedModel.runPositions);
  std::vector<int32_t>().swap(engine.preparedModel.runStates);
  std::vector<double>().swap(engine.preparedModel.runParams);
  std::vector<double>().swap(engine.preparedModel.runReciprocals);
  std::vector<float>().swap(engine.preparedModel.runScratch);
  engine.preparedModel.stateCount = 0;
  engine.preparedModel.modelPrepared = false;
}

bool transferDegrees(const float* params, int paramCount, int& nb, int& na) {
  nb = 0;
  na = 0;
  if (paramCount < 1 || !(std::fabs(params[0]) < 32767.0f)) return false;
  // Round half away from zero, as the numerator degree was always rounded.
  const int degree = static_cast<int>(std::lround(params[0]));
  const int rest = paramCount - degree - 5;
  if (degree < 0 || rest < 0 || degree > rest / 2) return false;
  nb = degree;
  na = rest / 2;
  return true;
}

int blockStateCount(int type, const float* params, int paramCount) {
  if (type != 1) return fixedStateCount(type);
  int nb, na;
  transferDegrees(params, paramCount, nb, na);
  return na;
}

bool readyByType(int type, const float* params, int paramCount) {
  if (isNoFeedthroughType(type)) return true;
  if (type != 1) return false;
  int nb, na;
  return transferDegrees(params, paramCount, nb, na) && nb < na;
}

namespace {

// Parameter positions the equation of each type reads (types 1 and 52 read
// as far as their own layout goes).
constexpr int valuesRead[blockTypeCount + 1] = {
    0,                                   // no type 0
    0, 1, 2, 3, 3, 2, 3, 2, 3, 4, 0, 2,  // 1 to 12
    1, 1, 1, 1, 1, 1, 1, 0, 2, 1,        // 13 to 22
    0, 0, 0, 0,                          // 23 to 26
    1, 1, 1, 1, 1, 1, 1, 1, 1,           // 27 to 35
    0, 0, 0, 0, 1, 1, 0, 1, 3, 3,        // 36 to 45
    5, 2, 3, 5, 3, 2, 0,                 // 46 to 52
};
constexpr int paddedSize = 6;

constexpr int unplaced = INT_MAX;  // pass of a block that never gets a position

// An error of the passes: its code, the pass and block at which it is met.
struct PassError {
  int code = 0;
  int pass = unplaced;
  int block = INT_MAX;  // where in the pass it is met
  int shown = 0;        // the block shown with it
};

bool earlier(int pass, int block, const PassError& error) {
  return pass < error.pass || (pass == error.pass && block < error.block);
}

// Per-block facts the sweep needs, gathered once.
struct Scratch {
  std::vector<uint8_t> source, ready, blocked;  // blocked: input missing, never placed
  std::vector<int> pass, pending, dependentStart, dependents, queue;
};

int inputOrZero(int input, int count) { return input >= 1 && input <= count ? input : 0; }

// The inputs of block n that hold it back (not sources, not ready by type).
template <class Visit>
void forEachHoldingInput(const BlockNode& node, const Scratch& s, int count, Visit visit) {
  const int in1 = inputOrZero(node.input1, count);
  if (in1 != 0 && !s.source[in1] && !s.ready[in1]) visit(in1);
  if (isTwoInputType(node.type)) {
    const int in2 = inputOrZero(node.input2, count);
    if (in2 != 0 && !s.source[in2] && !s.ready[in2]) visit(in2);
  }
}

// The pass in which input m stops holding block n back.
int passAfter(int m, int n, const Scratch& s) {
  if (s.pass[m] == unplaced) return unplaced;
  return m < n ? s.pass[m] : s.pass[m] + 1;
}

void computePasses(Engine& engine, int count, Scratch& s) {
  const std::vector<BlockNode>& blocks = engine.modelStore.blocks;
  s.pending.assign(count + 1, 0);
  s.dependentStart.assign(count + 2, 0);
  for (int n = 1; n <= count; ++n) {
    if (s.source[n]) continue;
    forEachHoldingInput(blocks[n - 1], s, count, [&](int m) {
      ++s.pending[n];
      ++s.dependentStart[m + 1];
    });
  }
  for (int m = 1; m <= count + 1; ++m) s.dependentStart[m] += s.dependentStart[m - 1];
  s.dependents.assign(s.dependentStart[count + 1], 0);
  std::vector<int> fill(s.dependentStart.begin(), s.dependentStart.end() - 1);
  for (int n = 1; n <= count; ++n) {
    if (s.source[n]) continue;
    forEachHoldingInput(blocks[n - 1], s, count, [&](int m) { s.dependents[fill[m]++] = n; });
  }

  s.queue.clear();
  for (int n = 1; n <= count; ++n) {
    if (!s.source[n] && !s.blocked[n] && s.pending[n] == 0) s.queue.push_back(n);
  }
  for (size_t head = 0; head < s.queue.size(); ++head) {
    const int n = s.queue[head];
    int pass = 1;
    forEachHoldingInput(blocks[n - 1], s, count,
                        [&](int m) { pass = std::max(pass, passAfter(m, n, s)); });
    s.pass[n] = pass;
    for (int k = s.dependentStart[n]; k < s.dependentStart[n + 1]; ++k) {
      const int dependent = s.dependents[k];
      if (--s.pending[dependent] == 0 && !s.blocked[dependent]) s.queue.push_back(dependent);
    }
  }
}

// A block of the loop that holds the unplaced blocks back: from the first of them the inputs that
// are never placed are followed until a block comes round again.
int blockOnLoop(const Engine& engine, int first, int count, const Scratch& s) {
  const std::vector<BlockNode>& blocks = engine.modelStore.blocks;
  std::vector<uint8_t> seen(count + 1, 0);
  int n = first;
  while (!seen[n]) {
    seen[n] = 1;
    int next = 0;
    forEachHoldingInput(blocks[n - 1], s, count, [&](int m) {
      if (next == 0 && s.pass[m] == unplaced) next = m;
    });
    if (next == 0) return n;
    n = next;
  }
  return n;
}

// The first error the passes would meet; code 0 when every block is placed.
PassError firstError(Engine& engine, int count, const Scratch& s) {
  const std::vector<BlockNode>& blocks = engine.modelStore.blocks;
  PassError error;
  int lastPass = 0;
  int firstUnplaced = 0;
  for (int n = 1; n <= count; ++n) {
    if (s.source[n]) continue;
    if (s.pass[n] != unplaced) {
      lastPass = std::max(lastPass, s.pass[n]);
      continue;
    }
    if (firstUnplaced == 0) firstUnplaced = n;
    const BlockNode& node = blocks[n - 1];
    const int in1 = inputOrZero(node.input1, count);
    if (in1 == 0) {
      if (earlier(1, n, error)) error = PassError{17, 1, n, n};
      continue;
    }
    if (!s.blocked[n]) continue;
    // Second input missing: met in the pass where the first input becomes ready.
    const int pass = s.source[in1] || s.ready[in1] ? 1 : std::max(1, passAfter(in1, n, s));
    if (pass != unplaced && earlier(pass, n, error)) error = PassError{18, pass, n, n};
  }
  // A pass that places nothing is met after every block of that pass.
  if (firstUnplaced != 0 && earlier(lastPass + 1, INT_MAX - 1, error)) {
    error = PassError{19, lastPass + 1, INT_MAX - 1, blockOnLoop(engine, firstUnplaced, count, s)};
  }
  return error;
}

}  // namespace

namespace {

// The order refers to the blocks' own arrays; an array replaced or resized
// since would leave it pointing at freed memory or the wrong state count.
bool preparedDataMatchesModel(Engine& engine) {
  const std::vector<BlockNode>& blocks = engine.modelStore.blocks;
  if (engine.preparedModel.evalOrder.size() != blocks.size()) return false;
  for (const OrderEntry& e : engine.preparedModel.evalOrder) {
    const BlockNode& node = blocks[e.block - 1];
    if (e.params != node.params.data() || e.paramCount != node.paramCount()) return false;
  }
  return true;
}

}  // namespace

// At least one value, so that K u can be formed for every block before the switch.
int valuesNeeded(int type) {
  return std::max(1, type >= 1 && type <= blockTypeCount ? valuesRead[type] : 0);
}

void refreshPaddedValues(Engine& engine) {
  for (OrderEntry& e : engine.preparedModel.evalOrder) {
    if (e.values == e.params) continue;
    float* slot = const_cast<float*>(e.values);
    std::fill(slot, slot + paddedSize, 0.0f);
    std::copy(e.params, e.params + e.paramCount, slot);
  }
  refreshRunParams(engine.preparedModel);
}

bool prepareModel(Engine& engine) {
  const int count = blockCount(engine);
  if (count == 0) {
    engine.host.reportError(15);
    return false;
  }
  if (engine.preparedModel.modelPrepared && preparedDataMatchesModel(engine)) return true;
  discardDerivedData(engine);

  std::vector<BlockNode>& blocks = engine.modelStore.blocks;
  Scratch s;
  s.source.assign(count + 1, 0);
  s.ready.assign(count + 1, 0);
  s.blocked.assign(count + 1, 0);
  s.pass.assign(count + 1, unplaced);
  int sourceCount = 0;
  for (int n = 1; n <= count; ++n) {
    BlockNode& node = blocks[n - 1];
    node.auxIndex = 0;
    s.source[n] = isSourceType(node.type);
    s.ready[n] = readyByType(node.type, node.params.data(), node.paramCount());
    if (s.source[n]) {
      s.pass[n] = 0;
      ++sourceCount;
    } else if (inputOrZero(node.input1, count) == 0 ||
               (isTwoInputType(node.type) && inputOrZero(node.input2, count) == 0)) {
      s.blocked[n] = 1;
    }
  }
  computePasses(engine, count, s);
  const PassError error = firstError(engine, count, s);

  // Positions by (pass, block number): a counting sort over the passes.
  int lastPass = 0;
  for (int n = 1; n <= count; ++n) {
    if (s.pass[n] != unplaced) lastPass = std::max(lastPass, s.pass[n]);
  }
  std::vector<int> passStart(lastPass + 2, 0);
  for (int n = 1; n <= count; ++n) {
    if (s.pass[n] != unplaced && earlier(s.pass[n], n, error)) ++passStart[s.pass[n] + 1];
  }
  for (int p = 1; p <= lastPass + 1; ++p) passStart[p] += passStart[p - 1];
  std::vector<int> byPosition(passStart[lastPass + 1]);
  for (int n = 1; n <= count; ++n) {
    if (s.pass[n] != unplaced && earlier(s.pass[n], n, error))
      byPosition[passStart[s.pass[n]]++] = n;
  }

  for (size_t k = 0; k < byPosition.size(); ++k) {
    blocks[byPosition[k] - 1].auxIndex = static_cast<int16_t>(k + 1);
  }
  if (error.code != 0) {
    engine.host.reportError(error.code);
    engine.host.showBlock(error.shown);
    return false;
  }

  std::vector<OrderEntry>& order = engine.preparedModel.evalOrder;
  std::vector<StateBlockEntry>& stateBlocks = engine.preparedModel.stateBlockList;
  order.resize(count);
  int stateBlockCount = 0;
  for (const BlockNode& node : blocks) {
    if (node.type == 1 || fixedStateCount(node.type) > 0) ++stateBlockCount;
  }
  stateBlocks.reserve(stateBlockCount);
  int shortArrays = 0;
  for (const BlockNode& node : blocks) {
    if (node.paramCount() < valuesNeeded(node.type)) ++shortArrays;
  }
  engine.preparedModel.paddedValues.assign(std::size_t(shortArrays) * paddedSize, 0.0f);
  float* nextPad = engine.preparedModel.paddedValues.data();
  int nextState = 1;
  for (int position = 1; position <= count; ++position) {
    const int n = byPosition[position - 1];
    BlockNode& node = blocks[n - 1];
    OrderEntry& entry = order[position - 1];
    // An unknown type (never made by the editor or the loader) outputs 0.
    entry.type =
        static_cast<uint8_t>(node.type >= 1 && node.type <= blockTypeCount ? node.type : 0);
    entry.block = static_cast<int16_t>(n);
    entry.firstState = 0;
    entry.input1 = s.source[n] ? 0 : node.input1;
    entry.input2 = isTwoInputType(node.type) ? node.input2 : 0;
    entry.params = node.params.data();
    entry.paramCount = node.paramCount();
    entry.values = entry.params;
    if (entry.paramCount < valuesNeeded(node.type)) {
      entry.values = nextPad;
      nextPad += paddedSize;
    }
    entry.nb = 0;
    if (node.type == 1) {
      int nb, na;
      // nb -1 marks a layout the equations cannot use.
      const bool usable = transferDegrees(entry.params, entry.paramCount, nb, na);
      entry.nb = static_cast<int16_t>(usable ? nb : -1);
    }
    if (node.type == 1 || fixedStateCount(node.type) > 0) {
      entry.firstState = nextState;
      nextState += blockStateCount(node.type, entry.params, entry.paramCount);
      stateBlocks.push_back(
          StateBlockEntry{entry.block, entry.firstState, static_cast<int16_t>(position)});
    }
  }
  buildEvaluationPlan(engine.preparedModel);
  refreshPaddedValues(engine);
  engine.preparedModel.stateCount = nextState - 1;
  engine.preparedModel.modelPrepared = true;
  engine.runState.runError = 0;
  return true;
}

}  // namespace trox

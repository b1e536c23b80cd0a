// buildEvaluationPlan: the order in which one evaluation computes the blocks.
//
// A block whose main pass writes derivatives only is read by nobody in the
// main pass (its readers take its output from the pre-pass), so all such
// blocks go to the end, grouped by type: the blocks of one type anywhere in
// the model make one loop over gathered inputs and parameter columns, the
// types in the order their inputs are ready. The other blocks are ordered by
// level (one more than their highest input computed in the main pass) and by
// type within a level: the blocks of a level read nothing of each other, so a
// motif repeated through the model gives one run per type and level. The
// random sources (types 21 and 22) draw from one generator and share the spare
// deviate, so they keep their order: their level never falls below the
// previous one's, and both types sort as one. The constant sources depend on nothing: the pre-pass sets them,
// and the differences and sums of first states and constants after them.
// The evaluations inside a step skip the per-block runs that nothing the step
// takes depends on, and compute only the draws of random sources whose
// outputs it does not read, so those make runs of their own.
#include "sim/evaluation_plan.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "model/catalogue.h"
#include "sim/block_equations.h"
#include "sim/derivative_kernels.h"
#include "sim/evaluate.h"

namespace trox {

bool derivativeOnly(const OrderEntry& e) {
  return gatheredParamCount(e.type) >= 0 || (e.type == 1 && e.nb >= 0 && e.nb < e.na());
}

namespace {

// Shorter runs of contiguous states go to the type's indexed run: their
// scalar loop costs less than setting up a vector loop.
constexpr int shortestContiguousRun = 8;

// Runs from this length write the outputs of their blocks themselves.
constexpr int shortestRunCopyingOutputs = 16;

// A constant source has no part in the main pass: the pre-pass sets it.
bool constantSource(const OrderEntry& e) { return e.type == 13; }

// Extends the last span with a copy of state from to output to when both
// continue its strides; a second element sets the strides.
void appendCopy(std::vector<StateCopySpan>& spans, int32_t to, int32_t from) {
  if (!spans.empty()) {
    StateCopySpan& last = spans.back();
    if (last.count == 1 && to > last.to && from > last.from) {
      last.toStride = to - last.to;
      last.fromStride = from - last.from;
      last.count = 2;
      return;
    }
    if (last.count > 1 && to == last.to + last.count * last.toStride &&
        from == last.from + last.count * last.fromStride) {
      ++last.count;
      return;
    }
  }
  spans.push_back(StateCopySpan{to, from, 1, 1, 1});
}

// The values of a per-block entry's copy: its array, or as many as its
// equation reads when the array is shorter.
int copiedValueCount(const OrderEntry& e) {
  return std::max<int>(e.paramCount, valuesNeeded(e.type));
}

// Points the per-block entries' values at their places in passValues; gives
// each block's copy by block number (null for the blocks with none).
std::vector<const float*> placePassValues(PreparedModel& model) {
  std::size_t size = 0;
  for (const OrderEntry& e : model.passEntries) {
    if (!blockEquations::keepsMemory(e.type)) size += std::size_t(copiedValueCount(e));
  }
  model.passValues.assign(size, 0.0f);
  std::vector<const float*> copies(model.evalOrder.size() + 1, nullptr);
  float* next = model.passValues.data();
  for (OrderEntry& e : model.passEntries) {
    if (blockEquations::keepsMemory(e.type)) continue;
    e.values = copies[e.block] = next;
    next += copiedValueCount(e);
  }
  return copies;
}

// The blocks whose output the states alone give: the plain copies of a first
// state apart from the rest, so that their loop is tight, and none of a block
// whose run writes its output and which no per-block entry reads. Each
// block's output depends on its own states only, so neither the split nor the
// grouping by type changes anything. The copies that the main pass reads are
// also listed apart, for the evaluations inside a step, whose outputs only
// the main pass reads, and only as far as the runs they compute. A transfer
// function reads its numerator from its per-block entry's copy, which its
// derivatives read anyway.
void buildPrePass(PreparedModel& model, const std::vector<bool>& readInStages,
                  const std::vector<bool>& copiedByRun,
                  const std::vector<const float*>& passCopies) {
  model.prePassSpans.clear();
  model.stageSpans.clear();
  model.prePassOther.clear();
  std::vector<int32_t> copies;  // positions of the blocks whose output is their first state
  for (const StateBlockEntry& owner : model.stateBlockList) {
    const OrderEntry& e = model.evalOrder[owner.position - 1];
    PrePassEntry entry;
    entry.block = e.block;
    entry.state = e.firstState - 1;
    if (e.type == 11) {
      entry.kind = PrePassEntry::meanSquare;
    } else if (e.type == 1) {
      if (e.nb < 0 || e.nb >= e.na()) continue;
      entry.kind = PrePassEntry::transferFunction;
      entry.state += blockEquations::numeratorState(e);
      entry.numerator = (passCopies[e.block] != nullptr ? passCopies[e.block] : e.values) + 2;
      entry.nb = e.nb;
    } else if (isNoFeedthroughType(e.type)) {
      if (!copiedByRun[e.block]) copies.push_back(owner.position - 1);
      continue;
    } else {
      continue;
    }
    model.prePassOther.push_back(entry);
  }
  model.prePassConstants.clear();
  for (const OrderEntry& e : model.evalOrder) {
    if (constantSource(e)) model.prePassConstants.emplace_back(e.block, e.values);
  }
  // By type, then position: a total order, so that a plain sort (which, unlike a
  // stable one, needs no buffer of its own) gives the order a stable sort would.
  std::sort(copies.begin(), copies.end(), [&](int32_t a, int32_t b) {
    const int typeA = model.evalOrder[a].type, typeB = model.evalOrder[b].type;
    return typeA != typeB ? typeA < typeB : a < b;
  });
  for (int32_t position : copies) {
    const OrderEntry& e = model.evalOrder[position];
    appendCopy(model.prePassSpans, e.block, e.firstState - 1);
    if (readInStages[e.block]) appendCopy(model.stageSpans, e.block, e.firstState - 1);
  }
}

// Each block's 0-based position in the evaluation order, by block number.
std::vector<int32_t> positionsByBlock(const PreparedModel& model) {
  std::vector<int32_t> positionOf(model.evalOrder.size() + 1, -1);
  for (std::size_t p = 0; p < model.evalOrder.size(); ++p) {
    positionOf[model.evalOrder[p].block] = static_cast<int32_t>(p);
  }
  return positionOf;
}

// By position, what an evaluation inside a step must compute of each block:
// all of the blocks with states, whose derivatives the step takes, of the
// blocks that keep a memory, and of every block that one of these reads, at
// any remove; the draws of every random source, which go on from one
// evaluation to the next, and its output too when such a block reads it. The
// other outputs only the step's last evaluation, which computes them all,
// hands on.
std::vector<StageWork> stageWork(const PreparedModel& model) {
  const std::vector<OrderEntry>& order = model.evalOrder;
  const int count = static_cast<int>(order.size());
  const std::vector<int32_t> positionOf = positionsByBlock(model);
  const auto inputPosition = [&](int input) {
    return input >= 1 && input <= count ? positionOf[input] : -1;
  };
  std::vector<bool> needed(count, false);
  std::vector<int32_t> pending;
  const auto need = [&](int32_t p) {
    if (p < 0 || needed[p]) return;
    needed[p] = true;
    pending.push_back(p);
  };
  for (int p = 0; p < count; ++p) {
    const OrderEntry& e = order[p];
    if (e.firstState > 0 || blockEquations::keepsMemory(e.type)) need(p);
  }
  while (!pending.empty()) {
    const OrderEntry& e = order[pending.back()];
    pending.pop_back();
    need(inputPosition(e.input1));
    if (isTwoInputType(e.type)) need(inputPosition(e.input2));
  }
  std::vector<StageWork> work(count);
  for (int p = 0; p < count; ++p) {
    work[p] = needed[p]                                   ? StageWork::all
              : blockEquations::randomType(order[p].type) ? StageWork::draws
                                                          : StageWork::none;
  }
  return work;
}

// Where the runs read each block's output: -1 - s for a block whose output
// the pre-pass copies from its first state s, else the block number.
std::vector<int32_t> inputCodes(const PreparedModel& model) {
  std::vector<int32_t> codes(model.evalOrder.size() + 1);
  for (std::size_t n = 0; n < codes.size(); ++n) codes[n] = static_cast<int32_t>(n);
  for (const OrderEntry& e : model.evalOrder) {
    if (gatheredParamCount(e.type) >= 0 && e.type != 11) codes[e.block] = -e.firstState;
  }
  return codes;
}

// By position, the differences and sums that the pre-pass computes: those
// whose inputs are both first states or constant sources.
std::vector<bool> sumsInPrePass(const PreparedModel& model, const std::vector<int32_t>& codes) {
  const std::vector<OrderEntry>& order = model.evalOrder;
  const int count = static_cast<int>(order.size());
  const std::vector<int32_t> positionOf = positionsByBlock(model);
  const auto setBefore = [&](int input) {
    if (input < 1 || input > count || positionOf[input] < 0) return false;
    return codes[input] < 0 || constantSource(order[positionOf[input]]);
  };
  std::vector<bool> sums(count, false);
  for (int p = 0; p < count; ++p) {
    const OrderEntry& e = order[p];
    sums[p] = (e.type == 23 || e.type == 24) && setBefore(e.input1) && setBefore(e.input2);
  }
  return sums;
}

void appendPrePassSums(PreparedModel& model, const std::vector<bool>& inPrePass,
                       const std::vector<int32_t>& codes, const std::vector<StageWork>& work) {
  model.prePassSums.clear();
  model.stageSums.clear();
  for (std::size_t p = 0; p < inPrePass.size(); ++p) {
    if (!inPrePass[p]) continue;
    const OrderEntry& e = model.evalOrder[p];
    const PrePassSum sum{e.block, codes[e.input1], codes[e.input2], e.type == 23};
    model.prePassSums.push_back(sum);
    if (work[p] == StageWork::all) model.stageSums.push_back(sum);
  }
}

// The level of every block: one more than the highest level among its inputs
// computed in the main pass, 0 when it reads none of them; a random source's
// never below the one before it. Of a block that writes derivatives only, the
// level at which its inputs are ready.
std::vector<int32_t> mainPassLevels(const PreparedModel& model,
                                    const std::vector<bool>& inPrePass) {
  const std::vector<OrderEntry>& order = model.evalOrder;
  const int count = static_cast<int>(order.size());
  const std::vector<int32_t> positionOf = positionsByBlock(model);
  std::vector<int32_t> level(count, 0);
  int32_t randomLevel = 0;
  const auto inputLevel = [&](int input, int32_t& into) {
    if (input < 1 || input > count) return;
    const int32_t m = positionOf[input];
    if (m < 0 || derivativeOnly(order[m]) || constantSource(order[m]) || inPrePass[m]) return;
    into = std::max(into, level[m] + 1);
  };
  for (int p = 0; p < count; ++p) {
    const OrderEntry& e = order[p];
    if (constantSource(e) || inPrePass[p]) continue;
    int32_t own = 0;
    inputLevel(e.input1, own);
    if (isTwoInputType(e.type)) inputLevel(e.input2, own);
    if (blockEquations::randomType(e.type)) {
      own = std::max(own, randomLevel);
      randomLevel = own;
    }
    level[p] = own;
  }
  return level;
}

// Positions of the blocks that give outputs in the main pass, ordered by
// (level, type), and within a type by what the stages need of them, most first
// (the random sources' order stays: the stages draw for all of them).
std::vector<int32_t> outputOrder(const PreparedModel& model, const std::vector<StageWork>& work,
                                 const std::vector<bool>& inPrePass,
                                 const std::vector<int32_t>& level) {
  const std::vector<OrderEntry>& order = model.evalOrder;
  std::vector<int32_t> positions;
  for (int32_t p = 0; p < static_cast<int32_t>(order.size()); ++p) {
    if (!derivativeOnly(order[p]) && !constantSource(order[p]) && !inPrePass[p]) {
      positions.push_back(p);
    }
  }
  const auto typeKey = [&](int32_t p) {
    return blockEquations::randomType(order[p].type) ? 21 : order[p].type;
  };
  std::sort(positions.begin(), positions.end(), [&](int32_t a, int32_t b) {
    if (level[a] != level[b]) return level[a] < level[b];
    if (typeKey(a) != typeKey(b)) return typeKey(a) < typeKey(b);
    if (!blockEquations::randomType(order[a].type) && work[a] != work[b]) return work[a] > work[b];
    return a < b;
  });
  return positions;
}

// The types of the blocks that write derivatives only, in the order their
// inputs are ready: the highest level among a type's blocks, then the type.
// A step's vector loop reads the derivatives once all are stored, so the
// types that wait for the longest chains of outputs go last and the others
// are computed meanwhile.
std::vector<int> derivativeTypeOrder(const std::vector<std::vector<int32_t>>& byType,
                                     const std::vector<int32_t>& level) {
  std::vector<int> types;
  std::vector<int32_t> typeLevel(byType.size(), 0);
  for (std::size_t type = 0; type < byType.size(); ++type) {
    if (byType[type].empty()) continue;
    types.push_back(static_cast<int>(type));
    for (int32_t p : byType[type]) typeLevel[type] = std::max(typeLevel[type], level[p]);
  }
  std::sort(types.begin(), types.end(), [&](int a, int b) {
    return typeLevel[a] != typeLevel[b] ? typeLevel[a] < typeLevel[b] : a < b;
  });
  return types;
}

void appendPerBlock(PreparedModel& model, int32_t position, StageWork inStages) {
  const OrderEntry& e = model.evalOrder[position];
  if (model.evalRuns.empty() || model.evalRuns.back().kind != EvalRun::perBlock ||
      model.evalRuns.back().type != e.type || model.evalRuns.back().inStages != inStages) {
    EvalRun run;
    run.type = e.type;
    run.inStages = inStages;
    run.first = static_cast<int32_t>(model.passEntries.size());
    run.memos = static_cast<int32_t>(model.sineMemos.size());
    model.evalRuns.push_back(run);
  }
  ++model.evalRuns.back().count;
  model.passEntries.push_back(e);
  if (e.type == 16) model.sineMemos.emplace_back();
}

struct GatherPlan {
  std::vector<int32_t> inputCodes;
  std::size_t columns = 0;      // parameter columns so far
  std::size_t reciprocals = 0;  // and columns of reciprocal bounds
  int32_t scratch = 0;          // longest run whose inputs are gathered
};

// A gathered run of the given positions (all of one type).
void appendGathered(PreparedModel& model, const int32_t* positions, int32_t count,
                    EvalRun::Kind kind, GatherPlan& plan) {
  EvalRun run;
  run.type = model.evalOrder[positions[0]].type;
  run.kind = kind;
  run.first = static_cast<int32_t>(model.runInputs.size());
  run.count = count;
  run.columns = static_cast<int32_t>(plan.columns);
  run.reciprocals = static_cast<int32_t>(plan.reciprocals);
  run.firstState = model.evalOrder[positions[0]].firstState - 1;
  // Consecutive states first, then consecutive outputs: either way no copy.
  const int32_t firstBlock = model.evalOrder[positions[0]].input1;
  const int32_t firstCode = plan.inputCodes[firstBlock];
  // States are read where they are rather than where the pre-pass copies
  // them, so that the run need not wait for the copies.
  const int32_t secondCode = count > 1 ? plan.inputCodes[model.evalOrder[positions[1]].input1] : 0;
  bool outputs = true, states = firstCode < 0, uniform = true, statesAfterFirst = secondCode < 0;
  for (int32_t k = 0; k < count; ++k) {
    const OrderEntry& e = model.evalOrder[positions[k]];
    const int32_t code = plan.inputCodes[e.input1];
    model.runInputs.push_back(code);
    model.runPositions.push_back(positions[k]);
    model.runStates.push_back(e.firstState - 1);
    outputs = outputs && e.input1 == firstBlock + k;
    states = states && code == firstCode - k;
    statesAfterFirst = statesAfterFirst && (k == 0 || code == secondCode - (k - 1));
    uniform = uniform && code == firstCode;
  }
  run.inputs = states             ? EvalRun::contiguousStates
               : statesAfterFirst ? EvalRun::statesAfterFirst
               : outputs          ? EvalRun::contiguous
               : uniform          ? EvalRun::uniform
                                  : EvalRun::scattered;
  run.firstInput = states ? -1 - firstCode : statesAfterFirst ? -1 - secondCode : firstBlock;
  if (kind == EvalRun::gathered && run.inputs == EvalRun::scattered) {
    plan.scratch = std::max(plan.scratch, count);
  }
  plan.columns += std::size_t(gatheredParamCount(run.type)) * count;
  plan.reciprocals += 2 * std::size_t(derivativeKernels::divisorCount(run.type)) * count;
  model.evalRuns.push_back(run);
}

// The gathered runs of one type: stretches of contiguous states long enough
// for a vector loop, and one indexed run of the rest.
void appendGatheredType(PreparedModel& model, const std::vector<int32_t>& positions,
                        GatherPlan& plan) {
  if (positions.empty()) return;
  const int stride = fixedStateCount(model.evalOrder[positions[0]].type);
  std::vector<int32_t> scattered;
  std::size_t start = 0;
  for (std::size_t k = 1; k <= positions.size(); ++k) {
    if (k < positions.size() && model.evalOrder[positions[k]].firstState ==
                                    model.evalOrder[positions[k - 1]].firstState + stride) {
      continue;
    }
    const int32_t length = static_cast<int32_t>(k - start);
    if (length >= shortestContiguousRun) {
      appendGathered(model, &positions[start], length, EvalRun::gathered, plan);
    } else {
      scattered.insert(scattered.end(), &positions[start], &positions[start] + length);
    }
    start = k;
  }
  if (!scattered.empty()) {
    appendGathered(model, scattered.data(), static_cast<int32_t>(scattered.size()),
                   EvalRun::gatheredIndexed, plan);
  }
}

// The outputs the main pass reads from the outputs: those of the per-block
// entries' inputs and of the runs of consecutive inputs (the other gathered
// runs read a first-state output from the state itself); in the stages, none
// for the runs they skip.
std::vector<bool> readInMainPass(const PreparedModel& model, bool inStages) {
  std::vector<bool> read(model.evalOrder.size() + 1, false);
  for (const EvalRun& run : model.evalRuns) {
    if (inStages && run.inStages != StageWork::all) continue;
    if (run.kind == EvalRun::perBlock) {
      for (int32_t k = 0; k < run.count; ++k) {
        const OrderEntry& e = model.passEntries[run.first + k];
        read[e.input1] = true;
        read[e.input2] = true;
      }
    } else if (run.inputs == EvalRun::contiguous) {
      for (int32_t k = 0; k < run.count; ++k) read[run.firstInput + k] = true;
    }
  }
  return read;
}

// Blocks whose output the main pass's run of them writes, there being no
// reader before it: in long gathered runs of consecutive blocks of one state
// each, whose vector loops read the states anyway (strided stores there cost
// more than the pre-pass's copies, and in short runs the copies are nearly
// free), and read in the main pass by nobody.
std::vector<bool> markRunsCopyingOutputs(PreparedModel& model, const std::vector<bool>& read) {
  std::vector<bool> copied(read.size(), false);
  for (EvalRun& run : model.evalRuns) {
    if (run.kind != EvalRun::gathered || run.type == 11 ||
        derivativeKernels::stateStride(run.type) != 1 || run.count < shortestRunCopyingOutputs) {
      continue;
    }
    const int32_t* positions = model.runPositions.data() + run.first;
    const int32_t firstBlock = model.evalOrder[positions[0]].block;
    bool consecutive = true;
    for (int32_t k = 1; k < run.count && consecutive; ++k) {
      consecutive = model.evalOrder[positions[k]].block == firstBlock + k;
    }
    if (!consecutive) continue;
    run.firstOutput = firstBlock;
    for (int32_t k = 0; k < run.count; ++k) copied[firstBlock + k] = !read[firstBlock + k];
  }
  return copied;
}

}  // namespace

void buildEvaluationPlan(PreparedModel& model) {
  model.evalRuns.clear();
  model.passEntries.clear();
  model.sineMemos.clear();
  model.runInputs.clear();
  model.runPositions.clear();
  model.runStates.clear();
  const std::vector<StageWork> work = stageWork(model);
  const std::vector<int32_t> codes = inputCodes(model);
  const std::vector<bool> sums = sumsInPrePass(model, codes);
  const std::vector<int32_t> level = mainPassLevels(model, sums);
  for (int32_t p : outputOrder(model, work, sums, level)) appendPerBlock(model, p, work[p]);

  const std::vector<OrderEntry>& order = model.evalOrder;
  std::vector<std::vector<int32_t>> byType(blockTypeCount + 1);
  for (int32_t p = 0; p < static_cast<int32_t>(order.size()); ++p) {
    if (derivativeOnly(order[p])) byType[order[p].type].push_back(p);
  }
  GatherPlan plan;
  plan.inputCodes = codes;
  for (int type : derivativeTypeOrder(byType, level)) {
    if (type == 1) {  // transfer functions without feed-through: one by one
      for (int32_t p : byType[type]) appendPerBlock(model, p, StageWork::all);
    } else {
      appendGatheredType(model, byType[type], plan);
    }
  }
  const std::vector<const float*> copies = placePassValues(model);
  const std::vector<bool> read = readInMainPass(model, false);
  buildPrePass(model, readInMainPass(model, true), markRunsCopyingOutputs(model, read), copies);
  appendPrePassSums(model, sums, codes, work);
  bindRunCalls(model);
  model.runParams.assign(plan.columns, 0.0);
  model.runReciprocals.assign(plan.reciprocals, 0.0);
  model.runScratch.assign(plan.scratch, 0.0f);
}

void refreshRunParams(PreparedModel& model) {
  for (const OrderEntry& e : model.passEntries) {
    if (blockEquations::keepsMemory(e.type)) continue;
    float* copy = const_cast<float*>(e.values);
    std::fill(copy, copy + copiedValueCount(e), 0.0f);
    std::copy(e.params, e.params + e.paramCount, copy);
  }
  for (EvalRun& run : model.evalRuns) {
    const int params = run.kind == EvalRun::perBlock ? 0 : gatheredParamCount(run.type);
    if (params == 0) continue;  // type 11 has no columns, and runParams may hold none at all
    double* column = model.runParams.data() + run.columns;
    for (int j = 0; j < params; ++j, column += run.count) {
      for (int32_t k = 0; k < run.count; ++k) {
        column[k] = model.evalOrder[model.runPositions[run.first + k]].values[j];
      }
    }
    const double* gains = model.runParams.data() + run.columns;
    run.unitGains = std::all_of(gains, gains + run.count, [](double gain) { return gain == 1; });
    const double* p1 = model.runParams.data() + run.columns + run.count;
    const double* p2 = params > 2 ? p1 + run.count : nullptr;
    double* upper = model.runReciprocals.data() + run.reciprocals;
    run.exactReciprocals = true;
    for (int j = 0; j < derivativeKernels::divisorCount(run.type); ++j, upper += 2 * run.count) {
      double* lower = upper + run.count;
      for (int32_t k = 0; k < run.count; ++k) {
        const derivativeKernels::ReciprocalBounds bounds = derivativeKernels::reciprocalBounds(
            derivativeKernels::divisor(run.type, j, p1[k], p2 != nullptr ? p2[k] : 0));
        upper[k] = bounds.upper;
        lower[k] = bounds.lower;
        run.exactReciprocals = run.exactReciprocals && bounds.upper == bounds.lower;
      }
    }
    const double* reciprocals = model.runReciprocals.data() + run.reciprocals;
    run.floatLags = run.type == 3 && run.unitGains && run.exactReciprocals &&
                    std::all_of(reciprocals, reciprocals + run.count, [](double r) {
                      return std::fabs(r) >= 1 && std::fabs(r) <= 0x1p127;
                    });
  }
}

}  // namespace trox

// evaluateModel: the outputs and state derivatives of the prepared model.
//
// A pre-pass first gives every block whose output depends on its states only
// (the blocks that break loops) its output, and so it does to the constant
// sources and to the differences and sums of first states and constants; the
// main pass then computes the runs of the evaluation plan
// (sim/evaluation_plan.h), each a tight loop of one type's equation chosen
// once per run. The runs of derivative-only types come last and read inputs
// that are final by then, gathered into one array where they are scattered,
// so that their equations run over contiguous arrays.
#include "sim/evaluate.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "sim/block_equations.h"
#include "sim/derivative_kernels.h"
#include "sim/polar_factors.h"
#include "sim/prepare.h"
#include "sim/run.h"

namespace trox {

void resetNoiseMemory(Engine& engine) { engine.noiseMemory = NoiseMemory{}; }

// What one evaluation reads and writes.
struct EvaluationPass {
  PreparedModel& model;
  NoiseSource& noise;
  float t;
  const float* x;
  float* dx;
  float* out;
};

namespace {

// Spans from this length are copied by the library: shorter ones cost less as a
// loop, whose element stores also let the main pass read them back at once.
constexpr int shortestLibraryCopy = 32;

// The first states of a run of blocks of FromStride states each, to
// consecutive outputs: a constant stride, which the compiler vectorises.
template <int FromStride>
void copyEvery(int count, float* __restrict to, const float* __restrict from) {
  for (int k = 0; k < count; ++k) to[k] = from[k * FromStride];
}

// Copies of first states to outputs.
[[gnu::always_inline]] inline void copySpans(const std::vector<StateCopySpan>& spans,
                                             float* __restrict out, const float* __restrict x) {
  for (const StateCopySpan& span : spans) {
    float* to = out + span.to;
    const float* from = x + span.from;
    if (span.count == 1) {  // a block of its own: small models have mostly these
      *to = *from;
    } else if (span.toStride == 1 && span.fromStride == 2) {
      copyEvery<2>(span.count, to, from);
    } else if (span.toStride == 1 && span.fromStride == 3) {
      copyEvery<3>(span.count, to, from);
    } else if (span.toStride != 1 || span.fromStride != 1) {
      for (int k = 0; k < span.count; ++k) to[k * span.toStride] = from[k * span.fromStride];
    } else if (span.count >= shortestLibraryCopy) {
      std::memcpy(to, from, sizeof(float) * std::size_t(span.count));
    } else {
      for (int k = 0; k < span.count; ++k) to[k] = from[k];
    }
  }
}

// Inlined into the evaluation: for a small model, a call of its own costs as
// much as its copies.
[[gnu::always_inline]] inline void prePass(const EvaluationPass& pass, Outputs outputs) {
  const PreparedModel& model = pass.model;
  float* __restrict out = pass.out;
  const float* __restrict x = pass.x;
  copySpans(outputs == Outputs::all ? model.prePassSpans : model.stageSpans, out, x);
  for (const auto& [block, value] : model.prePassConstants) out[block] = *value;
  for (const PrePassEntry& owner : model.prePassOther) {
    if (owner.kind == PrePassEntry::meanSquare) {
      out[owner.block] = pass.t != 0 ? toStored(double(x[owner.state]) / pass.t) : x[owner.state];
    } else {
      out[owner.block] =
          blockEquations::numeratorOutput(owner.numerator, owner.nb, x + owner.state);
    }
  }
  for (const PrePassSum& sum : outputs == Outputs::all ? model.prePassSums : model.stageSums) {
    const float u = derivativeKernels::input(sum.first, out, x);
    const float v = derivativeKernels::input(sum.second, out, x);
    out[sum.block] = sum.difference ? blockEquations::difference(u, v) : blockEquations::sum(u, v);
  }
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A sine's output, from its memo when its time and frequency are the last ones.
// Inline in both copies of its run (of any length, of one block), which
// would otherwise share it as a call.
[[gnu::always_inline]] inline void sine(const OrderEntry& e, const EvaluationPass& pass,
                                        SineMemo& memo) {
  const float frequency = e.values[0];
  if (!sameBits(pass.t, memo.t) || !sameBits(frequency, memo.frequency)) {
    blockEquations::evaluateBlock<16>(e, pass.t, pass.x, pass.dx, pass.out, pass.noise);
    memo = {pass.t, frequency, pass.out[e.block]};
  }
  pass.out[e.block] = memo.value;
}

// Shorter noise runs cost less block by block.
constexpr int shortestNoiseBatch = 4;

// A run of normal noise blocks, each taking the spare deviate when one is
// pending and else drawing a pair, as the blocks one by one would. The pairs
// for a batch of blocks are drawn first, in a loop without branches whose one
// chain is the generator's, and then turned into deviates side by side.
void normalNoiseRun(const OrderEntry* entries, int count, float* out, NoiseSource& noise) {
  // The generator in a local, so that it stays in a register: the outputs'
  // stores cannot reach it. The memory is read first and written last.
  RandomGenerator random = noise.random;
  int k = 0;
  if (count > 0 && noise.memory.gaussPending) {
    out[entries[k++].block] = blockEquations::spareDeviate(noise.memory);
  }
  noise.memory.gaussPending = false;
  while (k < count) {
    const int pairs = std::min(polarBatch, (count - k + 1) / 2);
    float r1[polarBatch], r2[polarBatch], s[polarBatch];
    for (int i = 0; i < pairs;) {
      blockEquations::PolarPoint point;
      const bool inDisc = blockEquations::drawPolarPoint(random, point);
      r1[i] = point.r1;
      r2[i] = point.r2;
      s[i] = point.s;
      i += inDisc;
    }
    float factors[polarBatch];
    polarFactors(s, pairs, factors);
    for (int i = 0; i < pairs; ++i) {
      const float mean = entries[k].values[0];
      out[entries[k++].block] = blockEquations::normalDeviate(r1[i], factors[i], mean);
      if (k < count) {
        out[entries[k++].block] = blockEquations::normalDeviate(r2[i], factors[i], mean);
      } else {
        blockEquations::keepSpare(noise.memory, {r1[i], r2[i], s[i]}, mean, factors[i]);
      }
    }
  }
  noise.random = random;
}

// The draws of a run of random sources whose outputs the evaluation does not
// need: the generator and the pending spare deviate end as the run would leave
// them. A spare left pending keeps its pair, whose factor waits until a block
// takes it. Of type T, compiled for one block as the per-block runs are
// (Count 1).
template <int T, int Count = 0>
void drawsOfRun(const EvalRun& run, const EvaluationPass& pass) {
  const int count = Count > 0 ? Count : run.count;
  RandomGenerator random = pass.noise.random;
  if constexpr (T == 21) {
    for (int k = 0; k < count; ++k) nextRandomBits(random);
  } else {
    const OrderEntry* entries = pass.model.passEntries.data() + run.first;
    NoiseMemory& memory = pass.noise.memory;
    int k = count > 0 && memory.gaussPending ? 1 : 0;
    memory.gaussPending = false;
    for (; k < count; k += 2) {
      const blockEquations::PolarPoint point = blockEquations::drawPairInDisc(random);
      if (k + 1 == count) {
        blockEquations::keepSpare(memory, point, entries[k].values[0]);
      }
    }
  }
  pass.noise.random = random;
}

// Runs of one block, most of a small model's, are compiled for it (Count
// 1): without the loop, whose setting up costs as much as a short block.
template <int T, int Count = 0>
void perBlockRun(const EvalRun& run, const EvaluationPass& pass) {
  const OrderEntry* first = pass.model.passEntries.data() + run.first;
  const int count = Count > 0 ? Count : run.count;
  if constexpr (T == 16) {
    SineMemo* memos = pass.model.sineMemos.data() + run.memos;
    for (int k = 0; k < count; ++k) sine(first[k], pass, memos[k]);
  } else if constexpr (T == 21 || T == 22) {
    if (T == 22 && count >= shortestNoiseBatch) {
      normalNoiseRun(first, count, pass.out, pass.noise);
      return;
    }
    // The generator and the spare deviate in locals for the run, so that
    // they stay in registers: the outputs' stores cannot reach them.
    RandomGenerator random = pass.noise.random;
    NoiseMemory memory = pass.noise.memory;
    NoiseSource local{random, memory};
    for (int k = 0; k < count; ++k) {
      blockEquations::evaluateBlock<T>(first[k], pass.t, pass.x, pass.dx, pass.out, local);
    }
    pass.noise.random = random;
    pass.noise.memory = memory;
  } else {
    for (int k = 0; k < count; ++k) {
      blockEquations::evaluateBlock<T>(first[k], pass.t, pass.x, pass.dx, pass.out, pass.noise);
    }
  }
}

// The parameter columns of a gathered run of type T from its element `from`
// on; null for the columns the type does not have.
template <int T>
inline derivativeKernels::Columns columns(const EvalRun& run, const EvaluationPass& pass,
                                          int from) {
  const auto column = [&](int j) -> const double* {
    return j < gatheredParamCount(T)
               ? pass.model.runParams.data() + run.columns + std::size_t(j) * run.count + from
               : nullptr;
  };
  return {column(0), column(1), column(2)};
}

// The bounds of the reciprocals of its divisors from element `from` on.
template <int T>
inline derivativeKernels::Reciprocals reciprocals(const EvalRun& run, const EvaluationPass& pass,
                                                  int from) {
  derivativeKernels::Reciprocals r{};
  for (int j = 0; j < derivativeKernels::divisorCount(T); ++j) {
    r.upper[j] = pass.model.runReciprocals.data() + run.reciprocals + 2 * j * run.count + from;
    r.lower[j] = r.upper[j] + run.count;
  }
  return r;
}

// Contiguous runs from this length go to the vector copies of their loops.
constexpr int shortestVectorRun = 16;

// Shorter runs of lags from this length divide in a vector loop (measured on
// banks of ten; the blocks with more states lose more to the vectors'
// shuffles than their divisions gain).
constexpr int shortestDividingRun = 8;

// Elements from..from + count - 1 of a gathered run in a scalar loop, their
// inputs from u: by the exact reciprocals where the run has them, else
// dividing (here the check of the reciprocals' products costs more than the
// division saves).
template <int T, int Traits>
inline void scalarPart(const EvalRun& run, const EvaluationPass& pass, int from, int count,
                       const float* u) {
  const int first = run.firstState + from * derivativeKernels::stateStride(T);
  float* out =
      Traits & derivativeKernels::writesOutputs ? pass.out + run.firstOutput + from : nullptr;
  if (run.exactReciprocals) {  // as every run of floatLags has
    derivativeKernels::MultiplyExactly byReciprocal{reciprocals<T>(run, pass, from)};
    derivativeKernels::contiguousLoop<T, Traits>(
        count, u, columns<T>(run, pass, from), pass.x + first, pass.dx + first, byReciprocal, out);
  } else if constexpr ((Traits & derivativeKernels::floatLags) == 0) {
    derivativeKernels::Divide divide;
    derivativeKernels::contiguousLoop<T, Traits>(count, u, columns<T>(run, pass, from),
                                                 pass.x + first, pass.dx + first, divide, out);
  }
}

// The derivatives of elements from..count - 1 of a gathered run, their inputs
// from u, compiled for the run's traits. A short run costs less as a scalar
// loop here than as a call of the vector copy, but for enough lags that
// divide: there four doubles divide in the time of one.
template <int T, int Traits>
void contiguousPart(const EvalRun& run, const EvaluationPass& pass, int from, const float* u) {
  const int count = run.count - from;
  const bool dividesLags = T == 3 && count >= shortestDividingRun && !run.exactReciprocals;
  if (count < shortestVectorRun && !dividesLags) {
    scalarPart<T, Traits>(run, pass, from, count, u);
    return;
  }
  const int first = run.firstState + from * derivativeKernels::stateStride(T);
  float* out =
      Traits & derivativeKernels::writesOutputs ? pass.out + run.firstOutput + from : nullptr;
  if constexpr ((Traits & derivativeKernels::floatLags) == 0) {  // exact: never divides
    if (count < shortestVectorRun) {
      derivativeKernels::contiguousDividing<T, Traits>(count, u, columns<T>(run, pass, from),
                                                       pass.x + first, pass.dx + first, out);
      return;
    }
  }
  derivativeKernels::contiguous<T, Traits>(count, u, columns<T>(run, pass, from),
                                           reciprocals<T>(run, pass, from), run.exactReciprocals,
                                           pass.x + first, pass.dx + first, out);
}

template <int T, int Traits>
void gatheredRunWith(const EvalRun& run, const EvaluationPass& pass) {
  PreparedModel& model = pass.model;
  const int32_t* inputs = model.runInputs.data() + run.first;
  float* gathered = model.runScratch.data();
  switch (run.inputs) {
    case EvalRun::contiguous:
      contiguousPart<T, Traits>(run, pass, 0, pass.out + run.firstInput);
      break;
    case EvalRun::contiguousStates:
      contiguousPart<T, Traits>(run, pass, 0, pass.x + run.firstInput);
      break;
    case EvalRun::statesAfterFirst: {
      const float first = derivativeKernels::input(inputs[0], pass.out, pass.x);
      scalarPart<T, Traits>(run, pass, 0, 1, &first);
      contiguousPart<T, Traits>(run, pass, 1, pass.x + run.firstInput);
      break;
    }
    case EvalRun::uniform: {
      const float input = derivativeKernels::input(inputs[0], pass.out, pass.x);
      contiguousPart<T, Traits | derivativeKernels::oneInput>(run, pass, 0, &input);
      break;
    }
    case EvalRun::scattered:
      for (int k = 0; k < run.count; ++k) {
        gathered[k] = derivativeKernels::input(inputs[k], pass.out, pass.x);
      }
      contiguousPart<T, Traits>(run, pass, 0, gathered);
      break;
  }
}

template <int T>
void gatheredRun(const EvalRun& run, const EvaluationPass& pass) {
  if constexpr (gatheredParamCount(T) >= 0) {
    using derivativeKernels::floatLags;
    using derivativeKernels::unitGains;
    using derivativeKernels::writesOutputs;
    const bool outputs = run.firstOutput != 0;
    if constexpr (T == 3) {
      if (run.floatLags) {
        outputs ? gatheredRunWith<T, writesOutputs | unitGains | floatLags>(run, pass)
                : gatheredRunWith<T, unitGains | floatLags>(run, pass);
        return;
      }
    }
    if (run.unitGains) {
      outputs ? gatheredRunWith<T, writesOutputs | unitGains>(run, pass)
              : gatheredRunWith<T, unitGains>(run, pass);
    } else {
      outputs ? gatheredRunWith<T, writesOutputs>(run, pass)
              : gatheredRunWith<T, derivativeKernels::eachInput>(run, pass);
    }
  }
}

template <int T, int Count = 0>
void indexedRun(const EvalRun& run, const EvaluationPass& pass) {
  if constexpr (gatheredParamCount(T) >= 0) {
    const PreparedModel& model = pass.model;
    derivativeKernels::indexed<T>(Count > 0 ? Count : run.count, model.runInputs.data() + run.first,
                                  model.runStates.data() + run.first, columns<T>(run, pass, 0),
                                  pass.out, pass.x, pass.dx);
  }
}

// One block on its own, as the plain evaluation order computes it.
template <int T>
void plainBlock(const OrderEntry& e, const EvaluationPass& pass) {
  if constexpr (gatheredParamCount(T) >= 0) {
    double v[3] = {};
    for (int j = 0; j < gatheredParamCount(T); ++j) v[j] = e.values[j];
    const int s = e.firstState - 1;
    derivativeKernels::Divide divide;
    derivativeKernels::derivatives<T>(pass.out[e.input1], 0, {v, v + 1, v + 2}, pass.x + s,
                                      pass.dx + s, divide);
  } else {
    blockEquations::evaluateBlock<T>(e, pass.t, pass.x, pass.dx, pass.out, pass.noise);
  }
}

using RunFunction = decltype(RunCall::function);
using BlockFunction = void (*)(const OrderEntry&, const EvaluationPass&);
constexpr int typeSlots = 53;  // types 1 to 52, 0 for an unknown type

// Count 0 for runs of any length, 1 for runs of one block.
template <int Count, std::size_t... T>
constexpr std::array<std::array<RunFunction, typeSlots>, 3> runTable(std::index_sequence<T...>) {
  return {{{&perBlockRun<T, Count>...}, {&gatheredRun<T>...}, {&indexedRun<T, Count>...}}};
}

// Indexed by the run's kind, then its type.
constexpr auto runFunctions = runTable<0>(std::make_index_sequence<typeSlots>{});
constexpr auto oneBlockRunFunctions = runTable<1>(std::make_index_sequence<typeSlots>{});

// The draws of the stages' random runs, by type 21 and by one block.
constexpr RunFunction drawFunctions[2][2] = {{&drawsOfRun<22>, &drawsOfRun<22, 1>},
                                             {&drawsOfRun<21>, &drawsOfRun<21, 1>}};

template <std::size_t... T>
constexpr std::array<BlockFunction, typeSlots> blockTable(std::index_sequence<T...>) {
  return {&plainBlock<T>...};
}

constexpr auto blockFunctions = blockTable(std::make_index_sequence<typeSlots>{});

}  // namespace

namespace {

// The evaluation, inlined into each of its entries: a call of its own costs a
// small model more than its loop.
[[gnu::always_inline]] inline void evaluateWith(PreparedModel& model, NoiseSource noise, float* out,
                                                float t, const float* x, float* dx,
                                                Outputs outputs) {
  const EvaluationPass pass{model, noise, t, x, dx, out};
  prePass(pass, outputs);
  for (const RunCall& call : outputs == Outputs::all ? model.runCalls : model.stageCalls) {
    call.function(*call.run, pass);
  }
}

[[gnu::always_inline]] inline void evaluateEngine(Engine& engine, float t, const float* x,
                                                  float* dx, Outputs outputs) {
  assert(engine.preparedModel.modelPrepared);
  assert(engine.runState.blockOutputs.size() == engine.preparedModel.evalOrder.size() + 1);
  evaluateWith(engine.preparedModel, NoiseSource{engine.random, engine.noiseMemory},
               engine.runState.blockOutputs.data(), t, x, dx, outputs);
}

}  // namespace

// The stages draw for the random sources after the last one whose outputs
// they read at their very end: nothing in them reads those draws, and a
// rejection in the polar method's test, which it guesses wrong a fifth of the
// time, then throws away none of the work on the evaluation's chains (the
// motif of ten with Kutta-Merson: 1-4 %). The random sources keep their order.
void bindRunCalls(PreparedModel& model) {
  model.runCalls.clear();
  model.stageCalls.clear();
  std::size_t firstLastDraws = 0;  // after the last random run whose outputs the stages read
  for (std::size_t r = 0; r < model.evalRuns.size(); ++r) {
    const EvalRun& run = model.evalRuns[r];
    if (blockEquations::randomType(run.type) && run.inStages == StageWork::all) {
      firstLastDraws = r + 1;
    }
  }
  std::vector<RunCall> lastDraws;
  for (std::size_t r = 0; r < model.evalRuns.size(); ++r) {
    const EvalRun& run = model.evalRuns[r];
    const auto& functions = run.count == 1 ? oneBlockRunFunctions : runFunctions;
    const RunCall call{functions[run.kind][run.type], &run};
    model.runCalls.push_back(call);
    if (run.inStages == StageWork::all) model.stageCalls.push_back(call);
    if (run.inStages == StageWork::draws) {
      const RunCall draws{drawFunctions[run.type == 21][run.count == 1], &run};
      (r >= firstLastDraws ? lastDraws : model.stageCalls).push_back(draws);
    }
  }
  model.stageCalls.insert(model.stageCalls.end(), lastDraws.begin(), lastDraws.end());
}

void evaluatePrepared(PreparedModel& model, NoiseSource noise, float* out, float t, const float* x,
                      float* dx, Outputs outputs) {
  evaluateWith(model, noise, out, t, x, dx, outputs);
}

void evaluatePlain(PreparedModel& model, NoiseSource noise, float* out, float t, const float* x,
                   float* dx) {
  const EvaluationPass pass{model, noise, t, x, dx, out};
  for (const StateBlockEntry& owner : model.stateBlockList) {
    const OrderEntry& e = model.evalOrder[owner.position - 1];
    const int s = e.firstState - 1;
    if (e.type == 11) {
      out[e.block] = t != 0 ? toStored(double(x[s]) / t) : x[s];
    } else if (e.type == 1 && e.nb >= 0 && e.nb < e.na()) {
      out[e.block] = blockEquations::numeratorOutput(e.values + 2, e.nb,
                                                     x + s + blockEquations::numeratorState(e));
    } else if (gatheredParamCount(e.type) >= 0) {
      out[e.block] = x[s];
    }
  }
  for (const OrderEntry& e : model.evalOrder) blockFunctions[e.type](e, pass);
}

void evaluateModel(Engine& engine, float t, const float* x, float* dx) {
  evaluateEngine(engine, t, x, dx, Outputs::all);
}

void evaluateStage(Engine& engine, float t, const float* x, float* dx) {
  evaluateEngine(engine, t, x, dx, Outputs::read);
}

}  // namespace trox

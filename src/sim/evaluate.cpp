// evaluateModel: the outputs and state derivatives of the 52 block types.
//
// A pre-pass first gives every block whose output depends on its states only
// (the blocks that break loops) its output; the main pass then computes the
// blocks in evaluation order, each reading inputs already computed in this
// evaluation, cut into runs of one type so that each run is a tight loop of
// its own equation. A run of a type whose main pass writes derivatives only
// reads nothing the run writes: its inputs are copied into one array first
// (from the states where the pre-pass copied them from a state) and its
// equations then computed over contiguous arrays, which the compiler vectorises.
// Expressions are evaluated in double and rounded when stored.
// Nothing is guarded against division by zero or logarithms of zero: IEEE
// infinities and NaNs flow on and the run check stops the run.
#include "sim/evaluate.h"

#include <cassert>
#include <cmath>

#include "engine/engine.h"
#include "model/numeric.h"
#include "sim/prepare.h"
#include "sim/random.h"
#include "sim/run.h"

namespace trox {

void resetNoiseMemory(Engine& engine) { engine.noiseMemory = NoiseMemory{}; }

namespace {

constexpr float twoPi = 6.283185308f;
constexpr double ln10 = 2.302585092994046;

// One normal deviate of mean m0 by the polar method; the second deviate of
// each pair is kept for the next type-22 block evaluated.
float gaussian(Engine& engine, float m0) {
  if (engine.noiseMemory.gaussPending) {
    engine.noiseMemory.gaussPending = false;
    return engine.noiseMemory.gaussSpare;
  }
  float r1, r2, s;
  do {
    r1 = toStored(2.0 * nextRandom(engine.random) - 1);
    r2 = toStored(2.0 * nextRandom(engine.random) - 1);
    s = toStored(double(r1) * r1 + double(r2) * r2);
  } while (!(s < 1) || s == 0);
  const float f = toStored(std::sqrt(-2.0 * std::log(double(s)) / s));
  engine.noiseMemory.gaussSpare = toStored(double(r2) * f + m0);
  engine.noiseMemory.gaussPending = true;
  return toStored(double(r1) * f + m0);
}

float table(const float* params, int paramCount, float u) {
  const int h = paramCount / 2;
  const float* xs = params;
  const float* ys = params + h;
  float y = 0;
  for (int i = 0; i + 1 < h; ++i) {
    if (xs[i] <= u && u < xs[i + 1]) {
      y = toStored(ys[i] +
                   (double(u) - xs[i]) * (double(ys[i + 1]) - ys[i]) / (double(xs[i + 1]) - xs[i]));
    }
  }
  return y;
}

// Type 1: w and the derivatives of the internal variable; the output when it feeds through.
float transferFunction(const OrderEntry& e, float u, const float* x, float* dx) {
  const int nb = e.nb, na = e.na();
  if (nb < 0) return 0;
  const float* b = e.params + 2;
  const float* a = b + nb + 1;
  double sum = double(e.params[1]) * u;
  for (int j = 1; j <= na; ++j) sum -= double(a[j]) * x[j - 1];
  const float w = toStored(sum / a[0]);
  if (na > 0) {
    dx[0] = w;
    for (int k = 1; k < na; ++k) dx[k] = x[k - 1];
  }
  if (nb < na) return 0;  // output set by the pre-pass
  double y = double(b[0]) * w;
  for (int j = 1; j <= na; ++j) y += double(b[j]) * x[j - 1];
  return toStored(y);
}

// Type 1 with nb < na: the numerator applied to the states.
float transferOutput(const OrderEntry& e, const float* x) {
  const float* b = e.params + 2;
  const float* z = x + (e.na() - e.nb - 1);
  double sum = 0;
  for (int j = 0; j <= e.nb; ++j) sum += double(b[j]) * z[j];
  return toStored(sum);
}

// One block of type T (0 for an unknown type, which outputs 0). A template per
// type, so that a run of blocks of one type is a tight loop without dispatch.
// The types with a gatheredParamCount are computed by computeGathered instead.
template <int T>
inline void evaluateBlock(Engine& engine, const OrderEntry& e, float t, const float* x, float* dx,
                          float* out) {
  const float* p = e.values;
  const float u = out[e.input1];
  // Read only by the types that use them, so that the others pay nothing.
  const auto second = [&] { return out[e.input2]; };
  const auto gainTimesInput = [&] { return double(p[0]) * u; };
  const int s = e.firstState - 1;  // only read by blocks with states
  float y = 0;
  if constexpr (T == 1) {
    y = transferFunction(e, u, x + s, dx + s);
    if (e.nb >= 0 && e.nb < e.na()) return;
  } else if constexpr (T == 5) {
    dx[s] = toStored((gainTimesInput() - x[s]) / p[2]);
    y = toStored(double(p[1]) * dx[s] + x[s]);
  } else if constexpr (T == 6) {
    dx[s] = toStored((gainTimesInput() - 2.0 * x[s]) / p[1]);
    y = toStored(2.0 * x[s] - double(p[1]) * dx[s]);
  } else if constexpr (T == 10) {
    dx[s] = x[s + 1];
    dx[s + 1] =
        toStored((gainTimesInput() - 2.0 * p[2] * p[3] * x[s + 1] - x[s]) / (double(p[2]) * p[2]));
    y = toStored(double(p[1]) * x[s + 1] + x[s]);
  } else if constexpr (T == 12) {
    dx[s] = toStored((gainTimesInput() - x[s]) / p[1]);
    y = dx[s];
  } else if constexpr (T == 13) {
    y = p[0];
  } else if constexpr (T == 14) {
    y = toStored(double(p[0]) * t);
  } else if constexpr (T == 15) {
    y = toStored(0.5 * p[0] * t * t);
  } else if constexpr (T == 16) {
    y = toStored(std::sin(double(p[0]) * t));
  } else if constexpr (T == 17) {
    const float f = fracOfQuotient(toStored(double(p[0]) * t), twoPi);
    y = std::fabs(2.0 * f) < 1 ? 1.0f : -1.0f;
  } else if constexpr (T == 18) {
    const float f = std::fabs(fracOfQuotient(toStored(double(p[0]) * t), twoPi));
    if (f <= 0.25f)
      y = f;
    else if (f <= 0.75f)
      y = toStored(0.5 - f);
    else
      y = toStored(double(f) - 1);
  } else if constexpr (T == 19) {
    y = fracOfQuotient(toStored(double(p[0]) * t), twoPi);
  } else if constexpr (T == 20) {
    y = t;
  } else if constexpr (T == 21) {
    y = toStored(p[0] + double(nextRandom(engine.random)) * (double(p[1]) - p[0]));
  } else if constexpr (T == 22) {
    y = gaussian(engine, p[0]);
  } else if constexpr (T == 23) {
    y = toStored(double(u) - second());
  } else if constexpr (T == 24) {
    y = toStored(double(u) + second());
  } else if constexpr (T == 25) {
    y = toStored(double(u) * second());
  } else if constexpr (T == 26) {
    if (u == 0)
      y = 0;
    else if (second() == 0)
      y = signOf(infiniteValue, u);
    else
      y = toStored(double(u) / second());
  } else if constexpr (T == 27) {
    y = toStored(gainTimesInput() * u);
  } else if constexpr (T == 28) {
    y = toStored(p[0] * std::sqrt(std::fabs(double(u))));
  } else if constexpr (T == 29) {
    y = toStored(p[0] * std::exp(double(u)));
  } else if constexpr (T == 30) {
    y = toStored(p[0] * std::log(std::fabs(double(u))));
  } else if constexpr (T == 31) {
    y = toStored(p[0] * std::log(std::fabs(double(u))) / ln10);
  } else if constexpr (T == 32) {
    y = toStored(p[0] * std::sin(double(u)));
  } else if constexpr (T == 33) {
    y = toStored(p[0] * std::cos(double(u)));
  } else if constexpr (T == 34) {
    const float sine = toStored(std::sin(double(u)));
    const float cosine = toStored(std::cos(double(u)));
    if (sine == 0)
      y = 0;
    else if (cosine == 0)
      y = signOf(infiniteValue, u);
    else
      y = toStored(double(sine) / cosine);
  } else if constexpr (T == 35) {
    y = toStored(std::atan(double(u)));
  } else if constexpr (T == 36) {
    y = std::fabs(u);
  } else if constexpr (T == 37) {
    y = u >= 0 && second() >= 0 ? 1.0f : 0.0f;
  } else if constexpr (T == 38) {
    y = u >= 0 || second() >= 0 ? 1.0f : 0.0f;
  } else if constexpr (T == 39) {
    y = u <= 0 ? 1.0f : 0.0f;
  } else if constexpr (T == 40) {
    y = minOf(u, p[0]);
    if (e.paramCount >= 1) e.params[0] = y;
  } else if constexpr (T == 41) {
    y = maxOf(u, p[0]);
    if (e.paramCount >= 1) e.params[0] = y;
  } else if constexpr (T == 42) {
    y = second() > 0 ? u : 0.0f;
  } else if constexpr (T == 43) {
    y = toStored(gainTimesInput());
  } else if constexpr (T == 44) {
    if (u < p[1])
      y = toStored(double(p[0]) * p[1]);
    else if (u > p[2])
      y = toStored(double(p[0]) * p[2]);
    else
      y = toStored(gainTimesInput());
  } else if constexpr (T == 45) {
    if (u < p[1])
      y = toStored(p[0] * (double(u) - p[1]));
    else if (u > p[2])
      y = toStored(p[0] * (double(u) - p[2]));
    else
      y = 0;
  } else if constexpr (T == 46) {
    if (u < p[1])
      y = toStored(p[0] * (double(p[1]) - p[2]));
    else if (u < p[2])
      y = toStored(p[0] * (double(u) - p[2]));
    else if (u < p[3])
      y = 0;
    else if (u < p[4])
      y = toStored(p[0] * (double(u) - p[3]));
    else
      y = toStored(p[0] * (double(p[4]) - p[3]));
  } else if constexpr (T == 47) {
    y = u < 0 ? p[1] : p[0];
  } else if constexpr (T == 48) {
    if (u < p[0])
      y = -1;
    else if (u > p[1])
      y = 1;
    else
      y = p[2];
    if (e.paramCount >= 3) e.params[2] = y;
  } else if constexpr (T == 49) {
    if (u < p[0])
      y = -1;
    else if (u < p[1])
      y = p[4];
    else if (u < p[2])
      y = 0;
    else if (u < p[3])
      y = p[4];
    else
      y = 1;
    if (e.paramCount >= 5) e.params[4] = y;
  } else if constexpr (T == 50) {
    y = p[2];
    if (u < double(p[2]) - p[1]) y = toStored((double(u) + p[1]) * p[0]);
    if (u > double(p[2]) + p[1]) y = toStored((double(u) - p[1]) * p[0]);
    if (e.paramCount >= 3) e.params[2] = y;
  } else if constexpr (T == 51) {
    y = toStored(u < 0 ? double(p[0]) * u : double(p[1]) * u);
  } else if constexpr (T == 52) {
    y = table(e.params, e.paramCount, u);
  }
  out[e.block] = y;
}

// Copies the values of the spans from the states or the outputs into to.
void copySpans(const CopySpan* spans, int spanCount, float* __restrict to,
               const float* __restrict x, const float* __restrict out) {
  for (int j = 0; j < spanCount; ++j) {
    const CopySpan& span = spans[j];
    const float* from = (span.fromStates ? x : out) + span.from;
    for (int k = 0; k < span.count; ++k) to[span.to + k] = from[k];
  }
}

// The gathered equations get a second, AVX2 copy where the compiler can make
// one, chosen when the program loads: four doubles per operation instead of
// two. Every operation is rounded alike at any width, and no multiply-add is
// ever fused, so both copies give the same bits.
#if defined(__GNUC__) && defined(__x86_64__)
#define gatheredKernel __attribute__((target_clones("avx2", "default")))
#else
#define gatheredKernel
#endif

// The equations of a run of type T whose inputs u and parameters p0, p1, p2
// were gathered: one plain loop over contiguous arrays that the compiler can
// vectorise. The states of the run are contiguous, the stride being the
// type's state count.
template <int T>
gatheredKernel void computeGathered(int count, const float* __restrict u,
                                    const float* __restrict p0, const float* __restrict p1,
                                    const float* __restrict p2, const float* __restrict x,
                                    float* __restrict dx) {
  for (int k = 0; k < count; ++k) {
    if constexpr (T == 2) {
      dx[k] = toStored(double(p0[k]) * u[k]);
    } else if constexpr (T == 3) {
      dx[k] = toStored((double(p0[k]) * u[k] - x[k]) / p1[k]);
    } else if constexpr (T == 4) {
      const int s = 2 * k;
      dx[s] = x[s + 1];
      dx[s + 1] = toStored((double(p0[k]) * u[k] - 2.0 * p1[k] * p2[k] * x[s + 1] - x[s]) /
                           (double(p1[k]) * p1[k]));
    } else if constexpr (T == 7) {
      const int s = 2 * k;
      dx[s] = toStored((double(x[s + 1]) - x[s]) / p1[k]);
      dx[s + 1] = toStored((double(p0[k]) * u[k] - x[s + 1]) / p2[k]);
    } else if constexpr (T == 8) {
      const int s = 2 * k;
      dx[s] = x[s + 1];
      dx[s + 1] = toStored((double(p0[k]) * u[k] - x[s + 1]) / p1[k]);
    } else if constexpr (T == 9) {
      const int s = 3 * k;
      dx[s] = x[s + 1];
      dx[s + 1] = x[s + 2];
      dx[s + 2] = toStored((double(p0[k]) * u[k] - 2.0 * p1[k] * p2[k] * x[s + 2] - x[s + 1]) /
                           (double(p1[k]) * p1[k]));
    } else if constexpr (T == 11) {
      dx[k] = toStored(double(u[k]) * u[k]);
    }
  }
}

// A run of a type whose main pass writes derivatives only: nothing the run
// writes is read inside it, so gathering all its inputs first changes nothing.
template <int T>
void evaluateGathered(Engine& engine, const EvalRun& run, const float* x, float* dx,
                      const float* out) {
  const int count = run.count;
  float* u = engine.preparedModel.runScratch.data();
  copySpans(engine.preparedModel.inputSpans.data() + run.firstSpan, run.spanCount, u, x, out);
  const float* p0 = engine.preparedModel.runParams.data() + run.columns;
  const float* p1 = p0 + count;
  const float* p2 = p1 + count;
  const int s = engine.preparedModel.evalOrder[run.first].firstState - 1;
  computeGathered<T>(count, u, p0, p1, p2, x + s, dx + s);
}

template <int T>
void evaluateRun(Engine& engine, const EvalRun& run, const OrderEntry* order, float t,
                 const float* x, float* dx, float* out) {
  if constexpr (gatheredParamCount(T) >= 0) {
    evaluateGathered<T>(engine, run, x, dx, out);
  } else {
    const OrderEntry* first = order + run.first;
    for (int k = 0; k < run.count; ++k) evaluateBlock<T>(engine, first[k], t, x, dx, out);
  }
}

}  // namespace

void evaluateModel(Engine& engine, float t, const float* x, float* dx) {
  assert(engine.preparedModel.modelPrepared);
  assert(engine.runState.blockOutputs.size() == engine.preparedModel.evalOrder.size() + 1);
  float* out = engine.runState.blockOutputs.data();
  const OrderEntry* order = engine.preparedModel.evalOrder.data();

  copySpans(engine.preparedModel.prePassSpans.data(),
            static_cast<int>(engine.preparedModel.prePassSpans.size()), out, x, x);
  for (const PrePassEntry& owner : engine.preparedModel.prePassOther) {
    if (owner.kind == PrePassEntry::meanSquare) {
      out[owner.block] = t != 0 ? toStored(double(x[owner.state]) / t) : x[owner.state];
    } else {
      out[owner.block] = transferOutput(order[owner.position], x + owner.state);
    }
  }

  for (const EvalRun& run : engine.preparedModel.evalRuns) {
    switch (run.type) {
      case 0:
        evaluateRun<0>(engine, run, order, t, x, dx, out);
        break;
      case 1:
        evaluateRun<1>(engine, run, order, t, x, dx, out);
        break;
      case 2:
        evaluateRun<2>(engine, run, order, t, x, dx, out);
        break;
      case 3:
        evaluateRun<3>(engine, run, order, t, x, dx, out);
        break;
      case 4:
        evaluateRun<4>(engine, run, order, t, x, dx, out);
        break;
      case 5:
        evaluateRun<5>(engine, run, order, t, x, dx, out);
        break;
      case 6:
        evaluateRun<6>(engine, run, order, t, x, dx, out);
        break;
      case 7:
        evaluateRun<7>(engine, run, order, t, x, dx, out);
        break;
      case 8:
        evaluateRun<8>(engine, run, order, t, x, dx, out);
        break;
      case 9:
        evaluateRun<9>(engine, run, order, t, x, dx, out);
        break;
      case 10:
        evaluateRun<10>(engine, run, order, t, x, dx, out);
        break;
      case 11:
        evaluateRun<11>(engine, run, order, t, x, dx, out);
        break;
      case 12:
        evaluateRun<12>(engine, run, order, t, x, dx, out);
        break;
      case 13:
        evaluateRun<13>(engine, run, order, t, x, dx, out);
        break;
      case 14:
        evaluateRun<14>(engine, run, order, t, x, dx, out);
        break;
      case 15:
        evaluateRun<15>(engine, run, order, t, x, dx, out);
        break;
      case 16:
        evaluateRun<16>(engine, run, order, t, x, dx, out);
        break;
      case 17:
        evaluateRun<17>(engine, run, order, t, x, dx, out);
        break;
      case 18:
        evaluateRun<18>(engine, run, order, t, x, dx, out);
        break;
      case 19:
        evaluateRun<19>(engine, run, order, t, x, dx, out);
        break;
      case 20:
        evaluateRun<20>(engine, run, order, t, x, dx, out);
        break;
      case 21:
        evaluateRun<21>(engine, run, order, t, x, dx, out);
        break;
      case 22:
        evaluateRun<22>(engine, run, order, t, x, dx, out);
        break;
      case 23:
        evaluateRun<23>(engine, run, order, t, x, dx, out);
        break;
      case 24:
        evaluateRun<24>(engine, run, order, t, x, dx, out);
        break;
      case 25:
        evaluateRun<25>(engine, run, order, t, x, dx, out);
        break;
      case 26:
        evaluateRun<26>(engine, run, order, t, x, dx, out);
        break;
      case 27:
        evaluateRun<27>(engine, run, order, t, x, dx, out);
        break;
      case 28:
        evaluateRun<28>(engine, run, order, t, x, dx, out);
        break;
      case 29:
        evaluateRun<29>(engine, run, order, t, x, dx, out);
        break;
      case 30:
        evaluateRun<30>(engine, run, order, t, x, dx, out);
        break;
      case 31:
        evaluateRun<31>(engine, run, order, t, x, dx, out);
        break;
      case 32:
        evaluateRun<32>(engine, run, order, t, x, dx, out);
        break;
      case 33:
        evaluateRun<33>(engine, run, order, t, x, dx, out);
        break;
      case 34:
        evaluateRun<34>(engine, run, order, t, x, dx, out);
        break;
      case 35:
        evaluateRun<35>(engine, run, order, t, x, dx, out);
        break;
      case 36:
        evaluateRun<36>(engine, run, order, t, x, dx, out);
        break;
      case 37:
        evaluateRun<37>(engine, run, order, t, x, dx, out);
        break;
      case 38:
        evaluateRun<38>(engine, run, order, t, x, dx, out);
        break;
      case 39:
        evaluateRun<39>(engine, run, order, t, x, dx, out);
        break;
      case 40:
        evaluateRun<40>(engine, run, order, t, x, dx, out);
        break;
      case 41:
        evaluateRun<41>(engine, run, order, t, x, dx, out);
        break;
      case 42:
        evaluateRun<42>(engine, run, order, t, x, dx, out);
        break;
      case 43:
        evaluateRun<43>(engine, run, order, t, x, dx, out);
        break;
      case 44:
        evaluateRun<44>(engine, run, order, t, x, dx, out);
        break;
      case 45:
        evaluateRun<45>(engine, run, order, t, x, dx, out);
        break;
      case 46:
        evaluateRun<46>(engine, run, order, t, x, dx, out);
        break;
      case 47:
        evaluateRun<47>(engine, run, order, t, x, dx, out);
        break;
      case 48:
        evaluateRun<48>(engine, run, order, t, x, dx, out);
        break;
      case 49:
        evaluateRun<49>(engine, run, order, t, x, dx, out);
        break;
      case 50:
        evaluateRun<50>(engine, run, order, t, x, dx, out);
        break;
      case 51:
        evaluateRun<51>(engine, run, order, t, x, dx, out);
        break;
      case 52:
        evaluateRun<52>(engine, run, order, t, x, dx, out);
        break;
    }
  }
}

}  // namespace trox

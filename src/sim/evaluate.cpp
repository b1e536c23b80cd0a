// evaluateModel: the outputs and state derivatives of the 52 block types.
//
// A pre-pass first gives every block whose output depends on its states only
// (the blocks that break loops) its output; the main pass then computes the
// blocks in evaluation order, each reading inputs already computed in this
// evaluation. Expressions are evaluated in double and rounded when stored.
// Nothing is guarded against division by zero or logarithms of zero: IEEE
// infinities and NaNs flow on and the run check stops the run.
#include "sim/evaluate.h"

#include <algorithm>
#include <cmath>

#include "model/numeric.h"
#include "sim/prepare.h"
#include "sim/random.h"
#include "sim/run.h"

namespace trox {

NoiseMemory noiseMemory;

void resetNoiseMemory() { noiseMemory = NoiseMemory{}; }

namespace {

constexpr float twoPi = 6.283185308f;
constexpr double ln10 = 2.302585092994046;

// One normal deviate of mean m0 by the polar method; the second deviate of
// each pair is kept for the next type-22 block evaluated.
float gaussian(float m0) {
  if (noiseMemory.gaussPending) {
    noiseMemory.gaussPending = false;
    return noiseMemory.gaussSpare;
  }
  float r1, r2, s;
  do {
    r1 = toStored(2.0 * nextRandom() - 1);
    r2 = toStored(2.0 * nextRandom() - 1);
    s = toStored(double(r1) * r1 + double(r2) * r2);
  } while (!(s < 1) || s == 0);
  const float f = toStored(std::sqrt(-2.0 * std::log(double(s)) / s));
  noiseMemory.gaussSpare = toStored(double(r2) * f + m0);
  noiseMemory.gaussPending = true;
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
  const int nb = e.nb, na = e.na;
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
  const float* z = x + (e.na - e.nb - 1);
  double sum = 0;
  for (int j = 0; j <= e.nb; ++j) sum += double(b[j]) * z[j];
  return toStored(sum);
}

}  // namespace

void evaluateModel(float t, const float* x, float* dx) {
  float* out = runState.blockOutputs.data();
  const OrderEntry* order = preparedModel.evalOrder.data();
  const int count = static_cast<int>(preparedModel.evalOrder.size());

  for (const PrePassEntry& owner : preparedModel.prePass) out[owner.block] = x[owner.state];
  for (const PrePassEntry& owner : preparedModel.prePassOther) {
    if (owner.kind == PrePassEntry::meanSquare) {
      out[owner.block] = t != 0 ? toStored(double(x[owner.state]) / t) : x[owner.state];
    } else {
      out[owner.block] = transferOutput(order[owner.position], x + owner.state);
    }
  }

  for (int position = 0; position < count; ++position) {
    const OrderEntry& e = order[position];
    const float* p = e.values;
    const float u = out[e.input1];
    // Read only by the types that use them, so that the others pay nothing.
    const auto second = [&] { return out[e.input2]; };
    const auto gainTimesInput = [&] { return double(p[0]) * u; };
    const int s = e.firstState - 1;  // only read by blocks with states
    float y = 0;
    // prepareModel gives every entry a type of 1 to 52, or 0 for an unknown one.
    if (e.type > 52) __builtin_unreachable();
    switch (e.type) {
      case 1:
        y = transferFunction(e, u, x + s, dx + s);
        if (e.nb >= 0 && e.nb < e.na) continue;
        break;
      case 2:
        dx[s] = toStored(gainTimesInput());
        continue;
      case 3:
        dx[s] = toStored((gainTimesInput() - x[s]) / p[1]);
        continue;
      case 4:
        dx[s] = x[s + 1];
        dx[s + 1] = toStored((gainTimesInput() - 2.0 * p[1] * p[2] * x[s + 1] - x[s]) /
                             (double(p[1]) * p[1]));
        continue;
      case 5:
        dx[s] = toStored((gainTimesInput() - x[s]) / p[2]);
        y = toStored(double(p[1]) * dx[s] + x[s]);
        break;
      case 6:
        dx[s] = toStored((gainTimesInput() - 2.0 * x[s]) / p[1]);
        y = toStored(2.0 * x[s] - double(p[1]) * dx[s]);
        break;
      case 7:
        dx[s] = toStored((double(x[s + 1]) - x[s]) / p[1]);
        dx[s + 1] = toStored((gainTimesInput() - x[s + 1]) / p[2]);
        continue;
      case 8:
        dx[s] = x[s + 1];
        dx[s + 1] = toStored((gainTimesInput() - x[s + 1]) / p[1]);
        continue;
      case 9:
        dx[s] = x[s + 1];
        dx[s + 1] = x[s + 2];
        dx[s + 2] = toStored((gainTimesInput() - 2.0 * p[1] * p[2] * x[s + 2] - x[s + 1]) /
                             (double(p[1]) * p[1]));
        continue;
      case 10:
        dx[s] = x[s + 1];
        dx[s + 1] = toStored((gainTimesInput() - 2.0 * p[2] * p[3] * x[s + 1] - x[s]) /
                             (double(p[2]) * p[2]));
        y = toStored(double(p[1]) * x[s + 1] + x[s]);
        break;
      case 11:
        dx[s] = toStored(double(u) * u);
        continue;
      case 12:
        dx[s] = toStored((gainTimesInput() - x[s]) / p[1]);
        y = dx[s];
        break;
      case 13:
        y = p[0];
        break;
      case 14:
        y = toStored(double(p[0]) * t);
        break;
      case 15:
        y = toStored(0.5 * p[0] * t * t);
        break;
      case 16:
        y = toStored(std::sin(double(p[0]) * t));
        break;
      case 17: {
        const float f = fracOfQuotient(toStored(double(p[0]) * t), twoPi);
        y = std::fabs(2.0 * f) < 1 ? 1.0f : -1.0f;
        break;
      }
      case 18: {
        const float f = std::fabs(fracOfQuotient(toStored(double(p[0]) * t), twoPi));
        if (f <= 0.25f)
          y = f;
        else if (f <= 0.75f)
          y = toStored(0.5 - f);
        else
          y = toStored(double(f) - 1);
        break;
      }
      case 19:
        y = fracOfQuotient(toStored(double(p[0]) * t), twoPi);
        break;
      case 20:
        y = t;
        break;
      case 21:
        y = toStored(p[0] + double(nextRandom()) * (double(p[1]) - p[0]));
        break;
      case 22:
        y = gaussian(p[0]);
        break;
      case 23:
        y = toStored(double(u) - second());
        break;
      case 24:
        y = toStored(double(u) + second());
        break;
      case 25:
        y = toStored(double(u) * second());
        break;
      case 26:
        if (u == 0)
          y = 0;
        else if (second() == 0)
          y = signOf(infiniteValue, u);
        else
          y = toStored(double(u) / second());
        break;
      case 27:
        y = toStored(gainTimesInput() * u);
        break;
      case 28:
        y = toStored(p[0] * std::sqrt(std::fabs(double(u))));
        break;
      case 29:
        y = toStored(p[0] * std::exp(double(u)));
        break;
      case 30:
        y = toStored(p[0] * std::log(std::fabs(double(u))));
        break;
      case 31:
        y = toStored(p[0] * std::log(std::fabs(double(u))) / ln10);
        break;
      case 32:
        y = toStored(p[0] * std::sin(double(u)));
        break;
      case 33:
        y = toStored(p[0] * std::cos(double(u)));
        break;
      case 34: {
        const float sine = toStored(std::sin(double(u)));
        const float cosine = toStored(std::cos(double(u)));
        if (sine == 0)
          y = 0;
        else if (cosine == 0)
          y = signOf(infiniteValue, u);
        else
          y = toStored(double(sine) / cosine);
        break;
      }
      case 35:
        y = toStored(std::atan(double(u)));
        break;
      case 36:
        y = std::fabs(u);
        break;
      case 37:
        y = u >= 0 && second() >= 0 ? 1.0f : 0.0f;
        break;
      case 38:
        y = u >= 0 || second() >= 0 ? 1.0f : 0.0f;
        break;
      case 39:
        y = u <= 0 ? 1.0f : 0.0f;
        break;
      case 40:
        y = minOf(u, p[0]);
        if (e.paramCount >= 1) e.params[0] = y;
        break;
      case 41:
        y = maxOf(u, p[0]);
        if (e.paramCount >= 1) e.params[0] = y;
        break;
      case 42:
        y = second() > 0 ? u : 0.0f;
        break;
      case 43:
        y = toStored(gainTimesInput());
        break;
      case 44:
        if (u < p[1])
          y = toStored(double(p[0]) * p[1]);
        else if (u > p[2])
          y = toStored(double(p[0]) * p[2]);
        else
          y = toStored(gainTimesInput());
        break;
      case 45:
        if (u < p[1])
          y = toStored(p[0] * (double(u) - p[1]));
        else if (u > p[2])
          y = toStored(p[0] * (double(u) - p[2]));
        else
          y = 0;
        break;
      case 46:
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
        break;
      case 47:
        y = u < 0 ? p[1] : p[0];
        break;
      case 48:
        if (u < p[0])
          y = -1;
        else if (u > p[1])
          y = 1;
        else
          y = p[2];
        if (e.paramCount >= 3) e.params[2] = y;
        break;
      case 49:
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
        break;
      case 50:
        y = p[2];
        if (u < double(p[2]) - p[1]) y = toStored((double(u) + p[1]) * p[0]);
        if (u > double(p[2]) + p[1]) y = toStored((double(u) - p[1]) * p[0]);
        if (e.paramCount >= 3) e.params[2] = y;
        break;
      case 51:
        y = toStored(u < 0 ? double(p[0]) * u : double(p[1]) * u);
        break;
      case 52:
        y = table(e.params, e.paramCount, u);
        break;
      default:
        break;
    }
    out[e.block] = y;
  }
}

}  // namespace trox

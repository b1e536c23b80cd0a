// Frequency response of a transfer function on a logarithmic grid.
//
// The powers of jw reach w^50, far beyond the 32-bit range (degree 13 at
// 1000 1/s already passes 1.0E38), so N(jw) and D(jw) are evaluated in double
// and only the results are stored as 32-bit reals. A point that double cannot
// carry (an overflow, an underflow to 0, or a polynomial that is exactly 0
// there) is evaluated again in long double, whose range holds any finite
// 32-bit coefficient times w^50 for any finite 32-bit w. What the formulas
// leave undefined at an exact zero is fixed there: see zeroNumeratorDb and
// zeroDenominatorDb for the amplitude; the angle formula gives 0 for a zero
// value and the continuity rule carries on from it; Nyquist values over a
// zero denominator are +-infiniteValue in the direction of N (0 where N is 0).
//
// The grid, the angle formula with its factor 57.3, the continuity rule and
// lg w accumulated by repeated 32-bit addition are kept as the system has them.
#include "freq/frequency_response.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/engine.h"
#include "model/numeric.h"

namespace trox {

void resetFrequencyRange(Engine& engine) { engine.frequencyRange = FrequencyRange{}; }

namespace {

template <typename Real>
struct PolyValue {
  Real re = 0;
  Real im = 0;
};

// sum of c[k] (jw)^k. (jw)^k is w^k times 1, j, -1, -j in turn, so the power
// is carried from term to term as the real w^k and each term goes to one of
// four sums: the same values as repeated complex multiplication by (0, w).
template <typename Real>
PolyValue<Real> evaluatePolynomial(const float* c, int count, Real omega) {
  Real sum[4] = {0, 0, 0, 0};
  Real power = 1;
  for (int k = 0; k < count; ++k) {
    sum[k & 3] += c[k] * power;
    power *= omega;
  }
  return {sum[0] - sum[2], sum[1] - sum[3]};
}

// The angle of a value in degrees: +-90 or 0 on the imaginary axis, else
// 57.3 arctan(im / re), plus 180 in the left half-plane.
template <typename Real>
float angleOf(PolyValue<Real> v) {
  if (v.re == 0) return v.im > 0 ? 90.0f : (v.im < 0 ? -90.0f : 0.0f);
  const double angle = 57.3 * std::atan(static_cast<double>(v.im / v.re));
  return toStored(v.re < 0 ? angle + 180.0 : angle);
}

struct PointValues {
  float first = 0;
  float second = 0;
  float angleN = 0;
  float angleD = 0;
};

float boundedStore(long double x) {
  return toStored(static_cast<double>(std::clamp<long double>(x, -infiniteValue, infiniteValue)));
}

// One grid point in the given precision. The double pass gives up (false)
// where it cannot carry the point; the long double pass always ends it.
template <typename Real>
bool pointValues(const TransferFunction& w, Real omega, ResponseMode mode, bool finalPass,
                 PointValues& p) {
  const PolyValue<Real> n = evaluatePolynomial<Real>(w.num.data(), w.numCount, omega);
  const PolyValue<Real> d = evaluatePolynomial<Real>(w.den.data(), w.denCount, omega);
  const Real n2 = n.re * n.re + n.im * n.im;
  const Real d2 = d.re * d.re + d.im * d.im;
  if (mode == responseLfc) {
    if (!finalPass) {
      const Real ratio = n2 / d2;
      if (!std::isnormal(n2) || !std::isnormal(d2) || !std::isnormal(ratio)) return false;
      p.first = toStored(20.0 * std::log10(std::sqrt(static_cast<double>(ratio))));
    } else if (n2 == 0 || std::isnan(n2)) {
      p.first = zeroNumeratorDb;
    } else if (d2 == 0 || std::isnan(d2)) {
      p.first = zeroDenominatorDb;
    } else {
      const long double db = 10.0L * (std::log10(static_cast<long double>(n2)) -
                                      std::log10(static_cast<long double>(d2)));
      p.first = std::isnan(db) ? zeroNumeratorDb : boundedStore(db);
    }
    p.angleN = angleOf(n);
    p.angleD = angleOf(d);
    return true;
  }
  if (!finalPass && !std::isnormal(d2)) return false;
  Real re, im;
  if (d2 == 0) {
    re = n.re > 0 ? infiniteValue : (n.re < 0 ? -infiniteValue : 0);
    im = n.im > 0 ? infiniteValue : (n.im < 0 ? -infiniteValue : 0);
  } else {
    re = (n.im * d.im + n.re * d.re) / d2;
    im = (n.im * d.re - d.im * n.re) / d2;
  }
  if (!finalPass && !(std::isfinite(re) && std::isfinite(im))) return false;
  p.first = std::isnan(re) ? 0.0f : boundedStore(re);
  p.second = std::isnan(im) ? 0.0f : boundedStore(im);
  return true;
}

// Adds 360 towards the previous angle while the two differ by more than 180:
// the nearest turn is the continuation, however steep the phase between points.
float continued(float angle, float previous) {
  while (std::fabs(angle - previous) > 180.0f) angle += signOf(360.0f, previous - angle);
  return angle;
}

}  // namespace

float omegaOfLg(float lgOmega) {
  const double omega = std::exp(std::log(10.0) * lgOmega);
  return omega > FLT_MAX ? FLT_MAX : toStored(omega);
}

bool frequencyResponse(const TransferFunction& w, int n, float omegaMin, float omegaMax,
                       ResponseMode mode, FrequencyResponse& out) {
  out.count = 0;
  out.mode = mode;
  if (n < 2 || n > maxResponsePoints || !(omegaMin > 0) || !(omegaMax > 0) ||
      !std::isfinite(omegaMin) || !std::isfinite(omegaMax)) {
    return false;
  }
  // The quotient is formed in double so that extreme ends cannot overflow it.
  const float span = toStored(std::log(double(omegaMax) / omegaMin) / std::log(10.0));
  const float step = span / static_cast<float>(n - 1);
  float lgOmega = log10(omegaMin);
  float previousN = 0, previousD = 0;
  for (int i = 0; i < n; ++i) {
    const float omega = omegaOfLg(lgOmega);
    PointValues p;
    if (!pointValues<double>(w, omega, mode, false, p)) {
      pointValues<long double>(w, omega, mode, true, p);
    }
    if (mode == responseLfc) {
      if (i == 0) {
        previousN = p.angleN;
        previousD = p.angleD;
      }
      previousN = continued(p.angleN, previousN);
      previousD = continued(p.angleD, previousD);
      out.first[i] = p.first;
      out.second[i] = previousN - previousD;
    } else {
      out.first[i] = p.first;
      out.second[i] = p.second;
    }
    lgOmega = lgOmega + step;
  }
  out.count = static_cast<int16_t>(n);
  return true;
}

bool frequencyResponseOverRange(Engine& engine, const TransferFunction& w, int n, ResponseMode mode,
                                FrequencyResponse& out) {
  return frequencyResponse(w, n, omegaOfLg(engine.frequencyRange.lgOmegaMin),
                           omegaOfLg(engine.frequencyRange.lgOmegaMax), mode, out);
}

ValueRange rangeOf(const float* values, int n) {
  ValueRange range{values[0], values[0]};
  for (int i = 1; i < n; ++i) {
    range.min = minOf(range.min, values[i]);
    range.max = maxOf(range.max, values[i]);
  }
  return range;
}

}  // namespace trox

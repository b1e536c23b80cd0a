// The one-dimensional search of coordinate descent: Brent's method without
// derivatives, golden section and successive parabolic interpolation.
//
// Points and goal values are held as 32-bit reals; each expression is evaluated
// in double and rounded when it is stored, so every build gives the same points.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "opt/optimisation.h"

namespace trox {
namespace {

float stored(double value) { return toStored(value); }

// The distance from |x| to the next larger 32-bit real. A tolerance below it would let
// x + tol1 round back to x, and the search would evaluate the same point for ever.
float spacingAt(float x) {
  const float magnitude = std::fabs(x);
  return std::nextafter(magnitude, std::numeric_limits<float>::infinity()) - magnitude;
}

}  // namespace

float searchEpsilon() {
  // Halving until 1 + eps / 2 no longer exceeds 1 in 80-bit extended reals
  // (64-bit mantissa) stops at 2^-63.
  long double eps = 1;
  while (1 + eps / 2 > 1) eps /= 2;
  return static_cast<float>(std::sqrt(eps));
}

LineAnswer lineMinimum(Engine& engine, float a, float b, float tol, int k) {
  OptimisationRun& run = engine.optimisationRun;
  const float c = stored((3 - std::sqrt(5.0)) / 2);
  const float eps = searchEpsilon();

  float x = stored(a + double(c) * (double(b) - a));
  float v = x;
  float w = x;
  float e = 0;
  float d = 0;
  run.trial[k] = x;
  GoalAnswer answer = run.goal(engine);
  if (!answer.proceed) return {x, false};
  float fx = answer.value;
  float fv = fx;
  float fw = fx;

  for (;;) {
    const float xm = stored(0.5 * (double(a) + b));
    const float tol1 =
        std::max(stored(double(eps) * std::fabs(x) + double(tol) / 3), spacingAt(x));
    const float tol2 = stored(2.0 * tol1);
    if (std::fabs(double(x) - xm) <= double(tol2) - 0.5 * (double(b) - a)) return {x, true};

    bool golden = true;
    if (std::fabs(e) > tol1) {
      float r = stored((double(x) - w) * (double(fx) - fv));
      float q = stored((double(x) - v) * (double(fx) - fw));
      float p = stored((double(x) - v) * q - (double(x) - w) * r);
      q = stored(2 * (double(q) - r));
      if (q > 0) p = -p;
      q = std::fabs(q);
      r = e;
      e = d;
      if (std::fabs(p) < std::fabs(0.5 * q * r) && p > double(q) * (double(a) - x) &&
          p < double(q) * (double(b) - x)) {
        d = stored(double(p) / q);
        const float u = stored(double(x) + d);
        if (double(u) - a < tol2 || double(b) - u < tol2) d = signOf(tol1, stored(double(xm) - x));
        golden = false;
      }
    }
    if (golden) {
      e = x >= xm ? stored(double(a) - x) : stored(double(b) - x);
      d = stored(double(c) * e);
    }

    const float u =
        std::fabs(d) >= tol1 ? stored(double(x) + d) : stored(double(x) + signOf(tol1, d));
    run.trial[k] = u;
    answer = run.goal(engine);
    if (!answer.proceed) return {x, false};
    const float fu = answer.value;

    if (fu <= fx) {
      if (u >= x) {
        a = x;
      } else {
        b = x;
      }
      v = w;
      fv = fw;
      w = x;
      fw = fx;
      x = u;
      fx = fu;
    } else {
      if (u < x) {
        a = u;
      } else {
        b = u;
      }
      if (fu <= fw || w == x) {
        v = w;
        fv = fw;
        w = u;
        fw = fu;
      } else if (fu <= fv || v == x || v == w) {
        v = u;
        fv = fu;
      }
    }
  }
}

}  // namespace trox

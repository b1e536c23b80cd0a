// The direct search: a pattern search with one step per parameter. It explores
// each coordinate in turn, makes pattern moves along the improving direction,
// and halves the steps until the step length falls below the interval.
// Points outside the bounds are scored infinite without a simulation run.
#include <cmath>

#include "engine/engine.h"
#include "opt/optimisation.h"

namespace trox {
namespace {

using Point = std::array<float, maxOptParams>;

bool outsideRange(const OptimisationRun& run, float value, int k) {
  return value < run.lower[k] || value > run.upper[k];
}

// The goal at point p: infinite and uncounted outside the bounds.
GoalAnswer scorePoint(Engine& engine, const Point& p) {
  OptimisationRun& run = engine.optimisationRun;
  for (int i = 0; i < run.n; ++i) {
    if (outsideRange(run, p[i], i)) return {infiniteValue, true};
  }
  run.trial = p;
  return run.goal(engine);
}

struct Search {
  Point delta{};
  Point base{};
  Point next{};
  float fbefore = 0;
  float newf = 0;
};

// Tries a step up and, failing that, a step down along each coordinate in
// turn; a failed direction keeps its reversed sign. False on stop.
// When neither step helps, the step is taken off again, in 32-bit reals as the
// search is defined. That can miss the old value by a unit in the last place;
// where the miss would leave a range the coordinate was inside (a range of a
// single point), it gets its old value instead, or every later point would be
// out of bounds and the search would stall.
bool explore(Engine& engine, Search& s, int n) {
  for (int k = 0; k < n; ++k) {
    const float before = s.next[k];
    s.next[k] = toStored(double(s.next[k]) + s.delta[k]);
    GoalAnswer answer = scorePoint(engine, s.next);
    if (!answer.proceed) return false;
    if (answer.value < s.newf) {
      s.newf = answer.value;
      continue;
    }
    s.delta[k] = -s.delta[k];
    s.next[k] = toStored(double(s.next[k]) + 2.0 * s.delta[k]);
    answer = scorePoint(engine, s.next);
    if (!answer.proceed) return false;
    if (answer.value < s.newf) {
      s.newf = answer.value;
    } else {
      const float back = toStored(double(s.next[k]) - s.delta[k]);
      const OptimisationRun& run = engine.optimisationRun;
      s.next[k] = outsideRange(run, back, k) && !outsideRange(run, before, k) ? before : back;
    }
  }
  return true;
}

// Moves base to the explored point and next on by the same displacement.
void patternMove(Search& s, int n) {
  for (int i = 0; i < n; ++i) {
    if (s.next[i] <= s.base[i] && s.delta[i] >= 0) s.delta[i] = -s.delta[i];
    const float d = toStored(double(s.next[i]) - s.base[i]);
    s.base[i] = s.next[i];
    s.next[i] = toStored(double(s.next[i]) + d);
  }
}

// Whether the explored point lies more than half a step from the base in some coordinate.
bool movedFar(const Search& s, int n) {
  for (int i = 0; i < n; ++i) {
    if (std::fabs(double(s.next[i]) - s.base[i]) > 0.5 * std::fabs(s.delta[i])) return true;
  }
  return false;
}

}  // namespace

void directSearch(Engine& engine) {
  OptimisationRun& run = engine.optimisationRun;
  const int n = run.n;
  const float interval = engine.optimisationSettings.uncertaintyInterval;
  const float smallest = searchEpsilon();
  float steplength = 0.2f;

  Search s;
  for (int i = 0; i < n; ++i) {
    s.delta[i] = toStored(0.2 * std::fabs(run.trial[i]));
    s.base[i] = run.trial[i];
    s.next[i] = run.trial[i];
    if (s.delta[i] < smallest) s.delta[i] = maxOf(0.2f, smallest);
  }
  const GoalAnswer start = scorePoint(engine, s.base);
  if (!start.proceed) return;
  s.fbefore = start.value;

  for (;;) {
    s.newf = s.fbefore;
    s.next = s.base;
    bool patternMade = false;
    bool shrink = false;
    for (;;) {
      if (!explore(engine, s, n)) return;
      if (patternMade) {
        if (s.newf >= s.fbefore) break;
        if (!movedFar(s, n)) {
          shrink = true;
          break;
        }
      } else if (!(s.newf < s.fbefore)) {
        shrink = true;
        break;
      }
      do {
        patternMove(s, n);
        s.fbefore = s.newf;
        const GoalAnswer answer = scorePoint(engine, s.next);
        if (!answer.proceed) return;
        s.newf = answer.value;
        patternMade = true;
      } while (s.newf < s.fbefore);
    }
    if (shrink) {
      if (steplength < interval) return;
      steplength = toStored(0.5 * steplength);
      for (int i = 0; i < n; ++i) s.delta[i] = toStored(0.5 * s.delta[i]);
    }
  }
}

}  // namespace trox

/*
 * Tests two calculations of the graph viewer that need no screen: the delay per curve segment and
 * the value of a scale label.
 */
#include "results/graph_viewer.h"

#include <gtest/gtest.h>

namespace trox {
namespace {

TEST(GraphViewer, SegmentDelayFollowsTheTypedDelayOrTheRunLength) {
  struct Case {
    int typed;
    float t0, tK;
    int points, delay;
  } cases[] = {
      {0, 0, 1, 100, 0},        {250, 0, 1, 100, 250},
      {500, 0, 1, 100, 500},    {501, 0, 1, 100, 8},  // 1000 x 1 / 100 - 2
      {-1, 0, 10, 100, 98},     {501, 5, 0, 50, 98},  // |tK - t0|
      {501, 0, 0.001f, 100, 0},                       // negative becomes 0
  };
  // A typed 0 to 500 is used as it is; -1 and 501 take the run length instead, as in 1000 x 10 /
  // 100 - 2 = 98.
  for (const Case& c : cases) {
    EXPECT_EQ(segmentDelayFor(c.typed, c.t0, c.tK, c.points), c.delay) << c.typed << " " << c.tK;
  }
}

TEST(GraphViewer, ScaleLabelsEndOnTheRangeItself) {
  // A float 3.68132 - 3.68132 x 10 / 10 is -2.38419E-07, shown as the bottom label of a
  // curve that starts at 0.
  struct Case {
    float from, to;
    int k, parts;
    float value;
  } cases[] = {
      {3.68132f, 0, 10, 10, 0},      {3.68132f, 0, 0, 10, 3.68132f}, {0.351500f, 1, 10, 10, 1},
      {0, 2, 3, 10, 0.6f},           {0, 1.9f, 5, 5, 1.9f},          {-0.7f, 0.3f, 0, 5, -0.7f},
      {3.24249f, -2.5f, 10, 10, -2.5f},
  };
  for (const Case& c : cases) {
    // Compared exactly, because a rounding residue in the last label, k = parts, must not pass.
    // Label 3 of 10 from 0 to 2 is 2 x 3 / 10 = 0.6.
    EXPECT_EQ(scaleLabelValue(c.from, c.to, c.k, c.parts), c.value)
        << c.from << " .. " << c.to << " label " << c.k << " of " << c.parts;
  }
}

}  // namespace
}  // namespace trox

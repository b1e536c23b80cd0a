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
  for (const Case& c : cases) {
    EXPECT_EQ(segmentDelayFor(c.typed, c.t0, c.tK, c.points), c.delay) << c.typed << " " << c.tK;
  }
}

}  // namespace
}  // namespace trox

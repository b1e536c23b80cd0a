#include "sim/evaluate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "model/catalogue.h"
#include "model/model_store.h"
#include "session/program_engine.h"
#include "sim/prepare.h"
#include "sim/random.h"
#include "sim/run.h"
#include "sim_test_support.h"

namespace trox {
namespace {

constexpr double e = 2.718281828459045;
constexpr double pi = 3.141592653589793;

class EvaluateTest : public ::testing::Test {
 protected:
  void SetUp() override { resetSimulationForTest(); }

  // Prepares the model and sizes the outputs, as the run would.
  void prepare() {
    ASSERT_TRUE(prepareModel(programEngine()));
    programEngine().runState.blockOutputs.assign(blockCount(programEngine()) + 1, 0.0f);
    dx.assign(programEngine().preparedModel.stateCount + 1, 0.0f);
  }
  void evaluate(float t, const std::vector<float>& x = {}) {
    std::vector<float> states = x;
    states.resize(programEngine().preparedModel.stateCount + 1);
    evaluateModel(programEngine(), t, states.data(), dx.data());
  }

  // Derivatives of the last evaluation, counted from 0: dx[0] belongs to state 1.
  std::vector<float> dx;
};

// One row per block type: block 1 and 2 are constant sources giving u and u2,
// block 3 is the block under test, its states starting at index 1.
struct Case {
  int type;
  std::vector<float> params;
  float u, u2, t;
  std::vector<float> x;
  // Expected values are doubles, so that near compares with the equation's result and not with one
  // already rounded to float.
  double y;
  std::vector<double> dx;
  // Counted from 1; 0 leaves out the memory check.
  int memoryPosition = 0;  // parameter position the block writes its output into
};

// Example, second row: nb 1, K 2, numerator 3 s + 4, denominator 2 s + 5. With u 1.5 and state z
// 0.5, z' = (2 * 1.5 - 5 * 0.5) / 2 = 0.25 and y = 3 * 0.25 + 4 * 0.5 = 2.75. With two states, as
// in the first row, z' comes first and z last.
const Case catalogue[] = {
    {1, {1, 2, 3, 4, 2, 5, 6, 0, 0, 0}, 1.5f, 0, 0, {0.5f, 0.25f}, 2.5, {-0.5, 0.5}},
    {1, {1, 2, 3, 4, 2, 5, 0, 0}, 1.5f, 0, 0, {0.5f}, 2.75, {0.25}},
    {1, {0, 2, 3, 2, 0}, 1.5f, 0, 0, {}, 4.5, {}},
    // nb 0 below na 2: the numerator reads the last state, z itself.
    {1, {0, 2, 3, 1, 2, 5, 0, 0, 0}, 1.5f, 0, 0, {0.5f, 0.25f}, 0.75, {0.75, 0.5}},
    {2, {2, 0}, 1.5f, 0, 0, {0.7f}, 0.7, {3}},
    {3, {2, 0.5f, 0}, 1.5f, 0, 0, {0.7f}, 0.7, {4.6}},
    {4, {2, 0.5f, 0.3f, 0, 0}, 1.5f, 0, 0, {0.7f, 0.2f}, 0.7, {0.2, 8.96}},
    {5, {2, 0.4f, 0.5f, 0}, 1.5f, 0, 0, {0.7f}, 2.54, {4.6}},
    {6, {2, 0.5f, 0}, 1.5f, 0, 0, {0.7f}, -0.2, {3.2}},
    {7, {2, 0.4f, 0.5f, 0, 0}, 1.5f, 0, 0, {0.7f, 0.2f}, 0.7, {-1.25, 5.6}},
    {8, {2, 0.5f, 0, 0}, 1.5f, 0, 0, {0.7f, 0.2f}, 0.7, {0.2, 5.6}},
    {9, {2, 0.5f, 0.3f, 0, 0, 0}, 1.5f, 0, 0, {0.7f, 0.2f, 0.1f}, 0.7, {0.2, 0.1, 11.08}},
    {10, {2, 0.4f, 0.5f, 0.3f, 0, 0}, 1.5f, 0, 0, {0.7f, 0.2f}, 0.78, {0.2, 8.96}},
    {11, {0}, 1.5f, 0, 2, {0.9f}, 0.45, {2.25}},
    {12, {2, 0.5f, 0}, 1.5f, 0, 0, {0.7f}, 4.6, {4.6}},
    {13, {2.5f}, 0, 0, 0, {}, 2.5, {}},
    {14, {2.5f}, 0, 0, 2, {}, 5, {}},
    {15, {2.5f}, 0, 0, 2, {}, 5, {}},
    {16, {3}, 0, 0, 0.5f, {}, std::sin(1.5), {}},
    {17, {6.283185f}, 0, 0, 0.25f, {}, 1, {}},
    {18, {6.283185f}, 0, 0, 0.6f, {}, -0.1, {}},
    {19, {6.283185f}, 0, 0, 1.25f, {}, 0.25, {}},
    {20, {}, 0, 0, 2, {}, 2, {}},
    {23, {}, 1.5f, 0.5f, 0, {}, 1, {}},
    {24, {}, 1.5f, 0.5f, 0, {}, 2, {}},
    {25, {}, 1.5f, 0.5f, 0, {}, 0.75, {}},
    {26, {}, 1.5f, 0.5f, 0, {}, 3, {}},
    {27, {2}, 1.5f, 0, 0, {}, 4.5, {}},
    {28, {2}, -2.25f, 0, 0, {}, 3, {}},
    {29, {2}, 1, 0, 0, {}, 2 * e, {}},
    {30, {2}, -2.718281828f, 0, 0, {}, 2, {}},
    {31, {2}, -100, 0, 0, {}, 4, {}},
    {32, {2}, 0.5f, 0, 0, {}, 2 * std::sin(0.5), {}},
    {33, {2}, 0.5f, 0, 0, {}, 2 * std::cos(0.5), {}},
    {34, {2}, 0.5f, 0, 0, {}, std::tan(0.5), {}},
    {35, {2}, 1, 0, 0, {}, pi / 4, {}},
    {36, {}, -1.5f, 0, 0, {}, 1.5, {}},
    {37, {}, 0, 1, 0, {}, 1, {}},
    {37, {}, 0, -1, 0, {}, 0, {}},
    {38, {}, -1, 0, 0, {}, 1, {}},
    {38, {}, -1, -1, 0, {}, 0, {}},
    {39, {}, 0, 0, 0, {}, 1, {}},
    {39, {}, 0.1f, 0, 0, {}, 0, {}},
    {40, {1}, 1.5f, 0, 0, {}, 1, {}, 1},
    {40, {1}, 0.5f, 0, 0, {}, 0.5, {}, 1},
    {41, {1}, 1.5f, 0, 0, {}, 1.5, {}, 1},
    {42, {}, 1.5f, 0, 0, {}, 0, {}},
    {42, {}, 1.5f, 0.1f, 0, {}, 1.5, {}},
    {43, {2}, 1.5f, 0, 0, {}, 3, {}},
    {44, {2, -1, 1}, 1.5f, 0, 0, {}, 2, {}},
    {44, {2, -1, 1}, -1.5f, 0, 0, {}, -2, {}},
    {44, {2, -1, 1}, 0.5f, 0, 0, {}, 1, {}},
    {45, {2, -1, 1}, 1.5f, 0, 0, {}, 1, {}},
    {45, {2, -1, 1}, -1.5f, 0, 0, {}, -1, {}},
    {45, {2, -1, 1}, 0.5f, 0, 0, {}, 0, {}},
    {46, {2, -2, -1, 1, 2}, -3, 0, 0, {}, -2, {}},
    {46, {2, -2, -1, 1, 2}, -1.5f, 0, 0, {}, -1, {}},
    {46, {2, -2, -1, 1, 2}, 0, 0, 0, {}, 0, {}},
    {46, {2, -2, -1, 1, 2}, 1.5f, 0, 0, {}, 1, {}},
    {46, {2, -2, -1, 1, 2}, 3, 0, 0, {}, 2, {}},
    {47, {3, -3}, 1.5f, 0, 0, {}, 3, {}},
    {47, {3, -3}, -1.5f, 0, 0, {}, -3, {}},
    {48, {-1, 1, 0}, 1.5f, 0, 0, {}, 1, {}, 3},
    {48, {-1, 1, 0.25f}, 0.5f, 0, 0, {}, 0.25, {}, 3},
    {49, {-2, -1, 1, 2, 0.5f}, -3, 0, 0, {}, -1, {}, 5},
    {49, {-2, -1, 1, 2, 0.5f}, -1.5f, 0, 0, {}, 0.5, {}, 5},
    {49, {-2, -1, 1, 2, 0.5f}, 0, 0, 0, {}, 0, {}, 5},
    {49, {-2, -1, 1, 2, 0.5f}, 1.5f, 0, 0, {}, 0.5, {}, 5},
    {49, {-2, -1, 1, 2, 0.5f}, 3, 0, 0, {}, 1, {}, 5},
    {50, {2, 0.5f, 0}, 1.5f, 0, 0, {}, 2, {}, 3},
    {50, {2, 0.5f, 0}, -1.5f, 0, 0, {}, -2, {}, 3},
    {50, {2, 0.5f, 0.25f}, 0.5f, 0, 0, {}, 0.25, {}, 3},
    // A negative width meets both tests against the old memory; the second wins.
    {50, {2, -1, 0}, 0, 0, 0, {}, 2, {}, 3},
    {51, {2, 3}, 1.5f, 0, 0, {}, 4.5, {}},
    {51, {2, 3}, -1.5f, 0, 0, {}, -3, {}},
    {52, {0, 1, 2, 0, 10, 30}, 1.5f, 0, 0, {}, 20, {}},
    {52, {0, 1, 2, 0, 10, 30}, 0, 0, 0, {}, 0, {}},
    {52, {0, 1, 2, 0, 10, 30}, -0.5f, 0, 0, {}, 0, {}},
    // Overlapping intervals [0, 2) and [1, 3): the last one that matches wins.
    {52, {0, 2, 1, 3, 0, 10, 20, 40}, 1.5f, 0, 0, {}, 25, {}},
};

// Relative for expected values above 1 and absolute below, so that an expected 0 still has a
// tolerance: 4.6 may be off by 9.2e-6, and 0 by 2e-6.
bool near(double actual, double expected) {
  return std::fabs(actual - expected) <= 2e-6 * std::max(1.0, std::fabs(expected));
}

TEST_F(EvaluateTest, EveryTypeFollowsItsEquation) {
  std::vector<bool> covered(blockTypeCount + 1, false);
  for (const Case& c : catalogue) {
    resetSimulationForTest();
    addBlock(13, {c.u});
    addBlock(13, {c.u2});
    const int in1 = isSourceType(c.type) ? 0 : 1;
    const int in2 = isTwoInputType(c.type) ? 2 : 0;
    const int block = addBlock(c.type, c.params, in1, in2);
    prepare();
    ASSERT_EQ(programEngine().preparedModel.stateCount, static_cast<int>(c.x.size()))
        << "type " << c.type;
    evaluate(c.t, c.x);
    EXPECT_PRED2(near, outputOf(block), c.y) << "type " << c.type << " u " << c.u;
    for (size_t k = 0; k < c.dx.size(); ++k) {
      EXPECT_PRED2(near, dx[k], c.dx[k]) << "type " << c.type << " dx" << k + 1;
    }
    if (c.memoryPosition != 0) {
      EXPECT_EQ(programEngine().modelStore.blocks[block - 1].params[c.memoryPosition - 1],
                outputOf(block))
          << "type " << c.type << " memory";
    }
    covered[c.type] = true;
  }
  for (int type : {21, 22}) covered[type] = true;  // random: tests of their own below
  for (int type = 1; type <= blockTypeCount; ++type) EXPECT_TRUE(covered[type]) << "type " << type;
}

TEST_F(EvaluateTest, BlocksOfOneTypeInARowSeeEachOther) {
  // Against their numbering, so that the order, not the numbers, decides.
  addBlock(43, {2}, 2);
  addBlock(43, {2}, 3);
  addBlock(24, {}, 4, 5);
  addBlock(43, {3}, 5);
  addBlock(13, {1});
  prepare();
  // The order is 5, 4, 3, 2, 1, giving 1, 3 * 1 = 3, 3 + 1 = 4, 2 * 4 = 8 and 2 * 8 = 16. Blocks 2
  // and 1 share a type and stand side by side, so block 1 must read what block 2 has just written.
  evaluate(0);
  EXPECT_EQ(outputOf(4), 3);
  EXPECT_EQ(outputOf(3), 4);
  EXPECT_EQ(outputOf(2), 8);
  EXPECT_EQ(outputOf(1), 16);
}

TEST_F(EvaluateTest, SquareWaveFollowsSignOfFraction) {
  // An angular frequency of 2 pi makes the period 1, so t can be read directly as a fraction of a
  // period.
  addBlock(17, {6.283185308f});
  prepare();
  struct Case {
    float t, y;
  } cases[] = {
      {0, 1}, {0.2f, 1}, {0.49f, 1}, {0.5f, -1}, {0.9f, -1}, {1.1f, 1}, {-0.25f, 1}, {-0.75f, -1},
  };
  // Negative times mirror the wave about 0: -0.25 gives 1 like 0.25, where a plain periodic
  // continuation would give -1 as in the second half of a period.
  for (const Case& c : cases) {
    evaluate(c.t);
    EXPECT_EQ(outputOf(1), c.y) << "t " << c.t;
  }
}

TEST_F(EvaluateTest, TriangleStaysWithinQuarter) {
  addBlock(18, {6.283185308f});
  prepare();
  float peak = 0;
  // Three periods on each side of 0 in steps of 0.01, which come close to the quarter points where
  // the wave peaks.
  for (int k = -300; k <= 300; ++k) {
    evaluate(k * 0.01f);
    EXPECT_LE(std::fabs(outputOf(1)), 0.25f) << "t " << k * 0.01f;
    peak = std::max(peak, std::fabs(outputOf(1)));
  }
  // Without this a wave that is too small, or 0 throughout, would pass the bound above.
  EXPECT_NEAR(peak, 0.25f, 1e-5f);
}

// A zero numerator gives 0 even over a zero divisor. Any other numerator over 0 gives 1e37 with
// its sign, which is still a finite float.
TEST_F(EvaluateTest, DividerGivesZeroOrSignedInfinity) {
  struct Case {
    float u, u2, y;
  } cases[] = {
      {0, 0, 0}, {0, 5, 0}, {2, 0, 1e37f}, {-2, 0, -1e37f}, {3, -2, -1.5f},
  };
  for (const Case& c : cases) {
    resetSimulationForTest();
    addBlock(13, {c.u});
    addBlock(13, {c.u2});
    addBlock(26, {}, 1, 2);
    prepare();
    evaluate(0);
    EXPECT_EQ(outputOf(3), c.y) << c.u << " / " << c.u2;
  }
}

TEST_F(EvaluateTest, RelayWithHysteresisHoldsLastSide) {
  addBlock(13, {0});
  addBlock(48, {-1, 1, 0}, 1);
  prepare();
  struct Step {
    float u, y;
  } steps[] = {
      {0, 0}, {0.5f, 0}, {-1, 0}, {1, 0}, {1.5f, 1}, {0.5f, 1}, {-1, 1}, {-1.5f, -1}, {0.5f, -1},
  };
  for (const Step& s : steps) {
    programEngine().modelStore.blocks[0].params[0] = s.u;
    evaluate(0);
    EXPECT_EQ(outputOf(2), s.y) << "u " << s.u;
  }
}

TEST_F(EvaluateTest, TableIsZeroAtLastPoint) {
  addBlock(13, {0});
  addBlock(52, {0, 1, 2, 5, 10, 30}, 1);
  prepare();
  struct Case {
    float u, y;
  } cases[] = {{0, 5}, {0.5f, 7.5f}, {1, 10}, {1.999f, 29.98f}, {2, 0}, {3, 0}};
  for (const Case& c : cases) {
    programEngine().modelStore.blocks[0].params[0] = c.u;
    evaluate(0);
    EXPECT_NEAR(outputOf(2), c.y, 1e-4f) << "u " << c.u;
  }
}

// The output is the state divided by the time, 0.8 / 4 = 0.2. At time 0 that division has no
// result, and the state itself is put out.
TEST_F(EvaluateTest, MeanSquareKeepsStateAtTimeZero) {
  addBlock(13, {1});
  addBlock(11, {0.8f}, 1);
  prepare();
  evaluate(0, {0.8f});
  EXPECT_EQ(outputOf(2), 0.8f);
  evaluate(4, {0.8f});
  EXPECT_EQ(outputOf(2), 0.2f);
}

TEST_F(EvaluateTest, UniformNoiseDrawsEveryEvaluation) {
  addBlock(21, {2, 4});
  prepare();
  programEngine().random = RandomGenerator{};
  const float r1 = nextRandom(programEngine().random), r2 = nextRandom(programEngine().random);
  programEngine().random = RandomGenerator{};
  evaluate(0);
  EXPECT_FLOAT_EQ(outputOf(1), 2 + 2 * r1);
  evaluate(0);
  EXPECT_FLOAT_EQ(outputOf(1), 2 + 2 * r2);
}

TEST_F(EvaluateTest, NoiseBlocksShareOnePair) {
  addBlock(22, {10, 1});
  addBlock(22, {-10, 1});
  prepare();
  // The polar method by hand, from the same generator.
  programEngine().random = RandomGenerator{};
  double r1, r2, s;
  do {
    r1 = 2.0f * nextRandom(programEngine().random) - 1;
    r2 = 2.0f * nextRandom(programEngine().random) - 1;
    s = float(r1 * r1 + r2 * r2);
  } while (s >= 1 || s == 0);
  const double f = std::sqrt(-2 * std::log(s) / s);
  programEngine().random = RandomGenerator{};
  evaluate(0);
  EXPECT_NEAR(outputOf(1), r1 * f + 10, 1e-5);
  // The spare belongs to the pair drawn by the first block, with its mean.
  EXPECT_NEAR(outputOf(2), r2 * f + 10, 1e-5);
  EXPECT_FALSE(programEngine().noiseMemory.gaussPending);
  const float first = outputOf(1);
  evaluate(0);
  EXPECT_NE(outputOf(1), first);  // a new pair at every evaluation
  EXPECT_FALSE(programEngine().noiseMemory.gaussPending);
}

TEST_F(EvaluateTest, NoiseHasItsMeanAndUnitVariance) {
  addBlock(22, {3, 0.1f});  // D does not enter the output
  prepare();
  // The mean of 40000 draws of unit variance scatters by 1 / 200 = 0.005 and their variance by
  // about 0.007, so the tolerances of 0.03 leave a margin of at least four times that.
  constexpr int draws = 40000;
  double sum = 0, squares = 0;
  for (int k = 0; k < draws; ++k) {
    evaluate(0);
    sum += outputOf(1);
    squares += double(outputOf(1)) * outputOf(1);
  }
  const double mean = sum / draws;
  EXPECT_NEAR(mean, 3, 0.03);
  EXPECT_NEAR(squares / draws - mean * mean, 1, 0.03);
}

TEST_F(EvaluateTest, RunOfStateBlocksGivesEachBlockItsOwnDerivatives) {
  // Four blocks of one type in a row, fed by a source, by a block of the run
  // itself, by an algebraic block and again by the run, each with its own
  // parameters: every block must get exactly the derivatives it gets alone.
  struct Case {
    int type;
    std::vector<float> params;
  };
  const Case cases[] = {
      {2, {2, 0}},
      {3, {2, 0.5f, 0}},
      {4, {2, 0.5f, 0.3f, 0, 0}},
      {7, {2, 0.4f, 0.5f, 0, 0}},
      {8, {2, 0.5f, 0, 0}},
      {9, {2, 0.5f, 0.3f, 0, 0, 0}},
      {11, {0}},
  };
  const float t = 2;
  for (const Case& c : cases) {
    resetSimulationForTest();
    const int source = addBlock(13, {1.5f});
    const int gain = addBlock(43, {2}, source);
    const int first = gain + 1;
    const int inputs[] = {source, first, gain, first + 1};
    std::vector<std::vector<float>> params;
    for (int i = 0; i < 4; ++i) {
      params.push_back(c.params);
      for (float& p : params.back()) p *= 1 + 0.25f * i;
      addBlock(c.type, params.back(), inputs[i]);
    }
    prepare();
    std::vector<float> x(programEngine().preparedModel.stateCount);
    for (size_t k = 0; k < x.size(); ++k) x[k] = 0.1f * float(k + 1) - 0.35f;
    evaluate(t, x);
    std::vector<float> u;
    std::vector<int> firstState;
    for (int i = 0; i < 4; ++i) {
      u.push_back(outputOf(inputs[i]));
      const int position = programEngine().modelStore.blocks[first + i - 1].auxIndex;
      ASSERT_EQ(position, programEngine().modelStore.blocks[first - 1].auxIndex + i)
          << "type " << c.type;
      firstState.push_back(programEngine().preparedModel.evalOrder[position - 1].firstState);
    }
    const std::vector<float> runDx = dx;
    const int states = programEngine().preparedModel.stateCount / 4;
    for (int i = 0; i < 4; ++i) {
      resetSimulationForTest();
      addBlock(13, {u[i]});
      addBlock(c.type, params[i], 1);
      prepare();
      const auto own = x.begin() + (firstState[i] - 1);
      evaluate(t, std::vector<float>(own, own + states));
      for (int k = 0; k < states; ++k) {
        EXPECT_EQ(runDx[firstState[i] - 1 + k], dx[k])
            << "type " << c.type << " block " << i + 1 << " dx" << k + 1;
      }
    }
  }
}

TEST_F(EvaluateTest, TransferFunctionStepPassesThroughAtOnce) {
  // (3 s + 4) / (2 s + 5) with K = 2: a step of 1.5 gives K b0 / a0 * 1.5 at once.
  addBlock(13, {1.5f});
  addBlock(1, {1, 2, 3, 4, 2, 5, 0, 0}, 1);
  prepare();
  // With the state at 0, z' = 2 * 1.5 / 2 = 1.5 and the output is 3 * 1.5 = 4.5.
  evaluate(0, {0});
  EXPECT_FLOAT_EQ(outputOf(2), 2 * 3 / 2.0f * 1.5f);
}

TEST_F(EvaluateTest, UnusableTransferFunctionOutputsZero) {
  addBlock(13, {1.5f});
  // Ten entries with nb 3 leave na = (10 - 3 - 5) / 2 = 1, so the numerator has the higher degree.
  addBlock(1, {3, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 1);
  prepare();
  evaluate(0);
  EXPECT_EQ(outputOf(2), 0);
}

TEST_F(EvaluateTest, ShortParameterArraysReadAsZero) {
  addBlock(13, {2});
  addBlock(44, {3}, 1);  // limits missing: both 0
  addBlock(49, {}, 1);   // no memory position to write
  prepare();
  evaluate(0);
  EXPECT_EQ(outputOf(2), 0);
  // With all four limits read as 0, the input 2 lies above the upper ones and gives 1.
  EXPECT_EQ(outputOf(3), 1);
}

}  // namespace
}  // namespace trox

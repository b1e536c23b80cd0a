#include "freq/transfer_function.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

#include "freq_fixture.h"
#include "session/program_engine.h"

namespace trox {
namespace {

using Coefficients = std::vector<float>;

using BlockTransferFunction = FreqTest;

TEST_F(BlockTransferFunction, EveryTypeFollowsItsFormula) {
  struct Case {
    const char* label;
    int type;
    Coefficients params, num, den;
  } cases[] = {
      // nb = 2, K = 2, b = 1 2 3 (highest power first), a = 4 5, Y0 Y1
      {"type 1", 1, {2, 2, 1, 2, 3, 4, 5, 0, 0}, {6, 4, 2}, {5, 4}},
      {"type 1, nb 1.6 rounds to 2", 1, {1.6f, 1, 1, 2, 3, 4, 5, 6, 0, 0, 0}, {3, 2, 1}, {6, 5, 4}},
      {"type 2", 2, {2, 0}, {2}, {0, 1}},
      {"type 3", 3, {2, 0.5f, 0}, {2}, {1, 0.5f}},
      {"type 4", 4, {2, 0.5f, 0.3f, 0, 0}, {2}, {1, 0.3f, 0.25f}},
      {"type 5", 5, {2, 3, 0.5f, 0}, {2, 6}, {1, 0.5f}},
      {"type 6", 6, {2, 0.5f, 0}, {4, -1}, {2, 0.5f}},
      {"type 7", 7, {2, 3, 0.5f, 0, 0}, {2}, {1, 3.5f, 1.5f}},
      {"type 8", 8, {2, 0.5f, 0, 0}, {2}, {0, 1, 0.5f}},
      {"type 9", 9, {2, 0.5f, 0.3f, 0, 0, 0}, {2}, {0, 1, 0.3f, 0.25f}},
      {"type 10", 10, {2, 3, 0.5f, 0.3f, 0, 0}, {2, 6}, {1, 0.3f, 0.25f}},
      {"type 12", 12, {2, 0.5f, 0}, {0, 2}, {1, 0.5f}},
      {"type 43", 43, {2}, {2}, {1}},
      {"type 11 has none", 11, {0}, {0}, {1}},
  };
  for (const Case& c : cases) {
    BlockNode block;
    block.type = static_cast<int16_t>(c.type);
    block.params = c.params;
    appendBlock(programEngine(), block);
    expectTransferFunction(blockTransferFunction(programEngine(), blockCount(programEngine())),
                           c.num, c.den, c.label);
  }
}

TEST_F(BlockTransferFunction, LargestTypeOneFillsTheArrays) {
  BlockNode block;
  block.type = 1;
  block.params.assign(50 + 2 * 50 + 5, 1.0f);
  block.params[0] = 50;
  block.params[1] = 3;
  appendBlock(programEngine(), block);
  const TransferFunction w = blockTransferFunction(programEngine(), 1);
  EXPECT_EQ(w.numCount, 51);
  EXPECT_EQ(w.denCount, 51);
  EXPECT_EQ(w.num[50], 3);
  EXPECT_EQ(w.den[50], 1);
}

TEST_F(BlockTransferFunction, GarbageTypeOneParamsStayInBounds) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const Coefficients cases[] = {
      {},
      {nan},
      {inf, 1},
      {-inf, 1},
      {1e9f, 1, 1},
      {-7, 1, 1, 1},
      {3, 1},
      {60, 1, 1, 1, 1, 1, 1, 1},
      Coefficients(400, 1.0f),
  };
  for (const Coefficients& params : cases) {
    BlockNode block;
    block.type = 1;
    block.params = params;
    appendBlock(programEngine(), block);
    const TransferFunction w = blockTransferFunction(programEngine(), blockCount(programEngine()));
    EXPECT_GE(w.numCount, 1) << params.size() << " params";
    EXPECT_LE(w.numCount, tfCapacity) << params.size() << " params";
    EXPECT_GE(w.denCount, 1) << params.size() << " params";
    EXPECT_LE(w.denCount, tfCapacity) << params.size() << " params";
  }
}

TEST_F(BlockTransferFunction, ShortParamsOfOtherTypesReadAsZero) {
  addBlock(4, {2});
  expectTransferFunction(blockTransferFunction(programEngine(), 1), {2}, {1, 0, 0},
                         "type 4 with K only");
}

// The range runs one past each end of the valid types: 0 and 53 are both refused by decodeModel.
TEST(TfBlockTypes, ExactlyTheLinearTypes) {
  for (int type = 0; type <= 53; ++type) {
    const bool expected = (type >= 1 && type <= 10) || type == 12 || type == 43;
    EXPECT_EQ(isTfBlockType(type), expected) << "type " << type;
  }
}

using CombineTransferFunctions = FreqTest;

TEST_F(CombineTransferFunctions, OperatorsAndCancellation) {
  const TransferFunction integrator2 = makeTf({2}, {0, 1});  // type 2, K = 2
  const TransferFunction integrator3 = makeTf({3}, {0, 1});
  const TransferFunction lag = makeTf({2}, {1, 0.5f});  // type 3, K = 2, T = 0.5
  const TransferFunction lag1 = makeTf({1}, {1, 1});
  struct Case {
    const char* label;
    TransferFunction w1;
    int op;
    TransferFunction w2;
    Coefficients num, den;
  } cases[] = {
      {"A*B of integrators", integrator2, tfMultiply, integrator3, {6}, {0, 0, 1}},
      {"A/B of integrators cancels s", integrator2, tfDivide, integrator3, {2}, {3}},
      {"A-A keeps the zero numerator", lag, tfSubtract, lag, {0, 0}, {1, 1, 0.25f}},
      {"sum of two lags", lag1, tfAdd, lag, {3, 2.5f}, {1, 1.5f, 0.5f}},
      {"two factors s go",
       makeTf({0, 0, 1}, {0, 0, 0, 2}),
       tfMultiply,
       makeTf({1}, {1}),
       {1},
       {0, 2}},
      {"a one-coefficient numerator stays", makeTf({0}, {1}), tfMultiply, integrator2, {0}, {0, 1}},
      {"M2=M1/2 scales the denominator",
       makeTf({6}, {0, 0, 1}),
       tfDivide,
       makeTf({2}, {1}),
       {6},
       {0, 0, 2}},
  };
  for (const Case& c : cases) {
    TransferFunction result;
    ASSERT_TRUE(combineTransferFunctions(programEngine(), c.w1, c.op, c.w2, result)) << c.label;
    expectTransferFunction(result, c.num, c.den, c.label);
  }
  EXPECT_TRUE(reportedErrors.empty());
}

TEST_F(CombineTransferFunctions, ResultBeyondThirtyOneCoefficientsFailsWith37) {
  const TransferFunction of16 = makeTf(Coefficients(16, 1.0f), {1});
  const TransferFunction of17 = makeTf(Coefficients(17, 1.0f), {1});
  TransferFunction result;
  ASSERT_TRUE(combineTransferFunctions(programEngine(), of16, tfMultiply, of16, result));
  EXPECT_EQ(result.numCount, 31);
  EXPECT_EQ(result.num[15], 16);  // the middle coefficient collects 16 products
  EXPECT_TRUE(reportedErrors.empty());

  struct Case {
    const char* label;
    TransferFunction w1;
    int op;
    TransferFunction w2;
  } failing[] = {
      {"16 x 17 numerators", of16, tfMultiply, of17},
      {"quotient: 16 x 17", of16, tfDivide, makeTf({1}, Coefficients(17, 1.0f))},
      {"sum: 31 x 2", makeTf(Coefficients(31, 1.0f), {1}), tfAdd, makeTf({1}, {1, 1})},
  };
  for (const Case& c : failing) {
    reportedErrors.clear();
    TransferFunction kept = makeTf({7}, {8});
    EXPECT_FALSE(combineTransferFunctions(programEngine(), c.w1, c.op, c.w2, kept)) << c.label;
    EXPECT_EQ(reportedErrors, std::vector<int>{37}) << c.label;
    expectTransferFunction(kept, {7}, {8}, c.label);
  }
}

TEST_F(CombineTransferFunctions, ResultMayBeAnOperand) {
  TransferFunction w = makeTf({2}, {0, 1});
  ASSERT_TRUE(combineTransferFunctions(programEngine(), w, tfMultiply, w, w));
  expectTransferFunction(w, {4}, {0, 0, 1}, "w = w * w");
}

TEST_F(CombineTransferFunctions, OverflowIsHeldAtTheLargestReal) {
  TransferFunction result;
  ASSERT_TRUE(combineTransferFunctions(programEngine(), constantTransferFunction(3e38f), tfMultiply,
                                       constantTransferFunction(-3e38f), result));
  EXPECT_EQ(result.num[0], -FLT_MAX);
  ASSERT_TRUE(combineTransferFunctions(programEngine(), constantTransferFunction(3e38f), tfAdd,
                                       constantTransferFunction(3e38f), result));
  EXPECT_EQ(result.num[0], FLT_MAX);
}

}  // namespace
}  // namespace trox

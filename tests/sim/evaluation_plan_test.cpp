#include "sim/evaluation_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "model/catalogue.h"
#include "model/model_store.h"
#include "session/program_engine.h"
#include "sim/block_equations.h"
#include "sim/evaluate.h"
#include "sim/prepare.h"
#include "sim/random.h"
#include "sim_test_support.h"

namespace trox {
namespace {

// Random models made of groups of one type: chains, fan-outs and scattered
// inputs, loops through state blocks, short parameter arrays, random sources
// and blocks with memory, so that every kind of run and pre-pass span occurs.
class RandomModels {
 public:
  explicit RandomModels(unsigned seed) : rng(seed) {}

  void build() {
    resetSimulationForTest();
    const int target = pick(2, 80);
    while (blockCount(programEngine()) < target) addGroup(target);
  }

  float real(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(rng);
  }
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

 private:
  // Types the runs treat specially come more often than the others.
  int randomType() {
    static const int favoured[] = {1, 2, 3, 4, 7, 8, 9, 11, 13, 21, 22, 24, 43, 48, 52};
    return pick(0, 2) == 0 ? pick(1, blockTypeCount) : favoured[pick(0, std::size(favoured) - 1)];
  }

  std::vector<float> randomParams(int type) {
    std::vector<float> params;
    if (type == 1) {
      const int nb = pick(0, 2), na = pick(0, 3);
      params = {float(nb), real(0.5f, 2)};
      for (int j = 0; j < nb + 2 * na + 3; ++j) params.push_back(real(0.2f, 2));
      return params;
    }
    if (type == 52) {
      const int points = pick(1, 5);
      float x = real(-3, -1);
      for (int j = 0; j < points; ++j) params.push_back(x += real(0.1f, 1.5f));
      for (int j = 0; j < points; ++j) params.push_back(real(-2, 2));
      return params;
    }
    const int count = pick(0, 5) == 0 ? pick(0, 2) : 6;  // sometimes too short
    for (int j = 0; j < count; ++j) params.push_back(real(0.1f, 2));
    return params;
  }

  int randomInput(int block, int target) {
    return pick(0, 4) == 0 ? pick(1, target) : pick(1, std::max(1, block - 1));
  }

  void addGroup(int target) {
    const int type = randomType();
    const int length = pick(1, 12);
    const int shape = pick(0, 2);  // chain, fan-out from one block, scattered
    const int common = randomInput(blockCount(programEngine()) + 1, target);
    for (int k = 0; k < length && blockCount(programEngine()) < target; ++k) {
      const int block = blockCount(programEngine()) + 1;
      int input = shape == 0 ? block - 1 : shape == 1 ? common : randomInput(block, target);
      if (input < 1) input = 1;
      addBlock(type, randomParams(type), input, randomInput(block, target));
    }
  }

  std::mt19937 rng;
};

// One evaluation from fresh random sources and the given parameter arrays:
// in the plain order, by the plan, or by the plan as a stage inside a step
// (into outputs that hold `left` before, where it leaves them).
enum class Way { plain, prepared, stage };

void evaluateWith(Way way, const std::vector<std::vector<float>>& params, float t,
                  const std::vector<float>& x, std::vector<float>& out, std::vector<float>& dx,
                  float left = 0) {
  Engine& engine = programEngine();
  for (std::size_t n = 0; n < params.size(); ++n) {
    std::copy(params[n].begin(), params[n].end(), engine.modelStore.blocks[n].params.begin());
  }
  refreshPaddedValues(engine);
  engine.random = RandomGenerator{};
  engine.noiseMemory = NoiseMemory{};
  out.assign(params.size() + 1, left);
  dx.assign(x.size() + 1, 0.0f);
  const NoiseSource noise{engine.random, engine.noiseMemory};
  if (way == Way::plain) {
    evaluatePlain(engine.preparedModel, noise, out.data(), t, x.data(), dx.data());
  } else {
    evaluatePrepared(engine.preparedModel, noise, out.data(), t, x.data(), dx.data(),
                     way == Way::stage ? Outputs::read : Outputs::all);
  }
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(EvaluationPlan, RunsGiveTheBitsOfThePlainOrderOnRandomModels) {
  RandomModels models(12345);
  int prepared = 0;
  for (int model = 0; model < 600; ++model) {
    models.build();
    // For the blocks of the two-input types only: the others ignore input2,
    // but the file rules keep it 0.
    Engine& engine = programEngine();
    for (BlockNode& node : engine.modelStore.blocks) {
      if (!isTwoInputType(node.type)) node.input2 = 0;
      if (isSourceType(node.type)) node.input1 = 0;
    }
    if (!prepareModel(engine)) continue;
    ++prepared;
    std::vector<std::vector<float>> params;
    for (const BlockNode& node : engine.modelStore.blocks) params.push_back(node.params);
    std::vector<float> x(engine.preparedModel.stateCount + 1);
    for (float& value : x) value = models.real(-2, 2);
    const float t = models.pick(0, 3) == 0 ? 0.0f : models.real(0, 5);
    // The parameters the model was prepared with, then new values in the
    // same layouts (a transfer function keeps its degree), which the runs'
    // copies must follow.
    for (int round = 0; round < 2; ++round) {
      if (round == 1) {
        for (std::size_t n = 0; n < params.size(); ++n) {
          const bool degree = engine.modelStore.blocks[n].type == 1;
          for (std::size_t j = degree ? 1 : 0; j < params[n].size(); ++j) {
            params[n][j] *= models.real(0.5f, 1.5f);
          }
        }
      }
      std::vector<float> plainOut, plainDx, out, dx;
      evaluateWith(Way::plain, params, t, x, plainOut, plainDx);
      evaluateWith(Way::prepared, params, t, x, out, dx);
      const auto arrays = [&] {
        std::vector<std::vector<float>> kept;
        for (const BlockNode& node : engine.modelStore.blocks) kept.push_back(node.params);
        return kept;
      };
      const RandomGenerator drawn = engine.random;
      const NoiseMemory spare = engine.noiseMemory;
      const std::vector<std::vector<float>> memories = arrays();
      for (std::size_t n = 1; n < out.size(); ++n) {
        ASSERT_EQ(std::memcmp(&out[n], &plainOut[n], sizeof(float)), 0)
            << "model " << model << " round " << round << " block " << n << " type "
            << engine.modelStore.blocks[n - 1].type << ": " << out[n] << " against " << plainOut[n];
      }
      for (int k = 0; k < engine.preparedModel.stateCount; ++k) {
        ASSERT_EQ(std::memcmp(&dx[k], &plainDx[k], sizeof(float)), 0)
            << "model " << model << " round " << round << " state " << k + 1 << ": " << dx[k]
            << " against " << plainDx[k];
      }
      // As a stage inside a step: the same derivatives, draws and memories,
      // and each output either the same or left as it was (a copy of a first
      // state, or a block that nothing the step takes depends on). Had it
      // left one that a block reads, that block would have read what was
      // there before: two different values there would show it.
      for (const float left : {std::numeric_limits<float>::quiet_NaN(), 1.0e30f}) {
        evaluateWith(Way::stage, params, t, x, out, dx, left);
        const std::string where = "stage, model " + std::to_string(model) + " round " +
                                  std::to_string(round) + " left " + std::to_string(left);
        for (int k = 0; k < engine.preparedModel.stateCount; ++k) {
          ASSERT_TRUE(sameBits(dx[k], plainDx[k])) << where << " state " << k + 1;
        }
        ASSERT_EQ(engine.random.state, drawn.state) << where;
        ASSERT_EQ(engine.noiseMemory.gaussPending, spare.gaussPending) << where;
        // The spare counts only while pending: nothing reads it otherwise.
        ASSERT_TRUE(!spare.gaussPending || sameBits(blockEquations::spareDeviate(engine.noiseMemory),
                                                    blockEquations::spareDeviate(spare)))
            << where;
        ASSERT_EQ(arrays(), memories) << where;
        for (std::size_t n = 1; n < out.size(); ++n) {
          ASSERT_TRUE(sameBits(out[n], plainOut[n]) || sameBits(out[n], left))
              << where << " block " << n << " type " << engine.modelStore.blocks[n - 1].type << ": "
              << out[n] << " against " << plainOut[n];
        }
      }
    }
  }
  EXPECT_GT(prepared, 200);
}

TEST(EvaluationPlan, StagesSkipTheBlocksThatNothingTheStepTakesDependsOn) {
  // Two gains of one level read a lag: one feeds a relay (a memory), the
  // other only a summer with a noise source. Of four noise sources the fourth
  // feeds a second lag. A stage inside a step computes the lags' derivatives,
  // the relay with its gain and the fourth noise, draws for the other three
  // (the third leaving its pair's spare for the fourth) and leaves the
  // display gain, the summer and those three as they were. The full
  // evaluation after it must then see what it would after a full one.
  resetSimulationForTest();
  const int source = addBlock(13, {1});
  const int lag = addBlock(3, {1, 0.5f, 0}, source);
  const int displayGain = addBlock(43, {2}, lag);
  const int relayGain = addBlock(43, {3}, lag);
  const int relay = addBlock(48, {-0.5f, 0.5f, 0}, relayGain);
  const int summed = addBlock(22, {0});
  const int unread = addBlock(22, {1});
  const int oddOne = addBlock(22, {2});
  const int fed = addBlock(22, {3});
  addBlock(3, {1, 0.25f, 0}, fed);
  const int summer = addBlock(24, {}, displayGain, summed);
  Engine& engine = programEngine();
  ASSERT_TRUE(prepareModel(engine));
  const std::vector<float> x{0.25f, 0.5f};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> firstOut(summer + 1, nan), firstDx(2), stageOut(summer + 1, nan), stageDx(2);
  RandomGenerator fullRandom, stageRandom;
  NoiseMemory fullMemory, stageMemory;
  evaluatePrepared(engine.preparedModel, NoiseSource{fullRandom, fullMemory}, firstOut.data(), 0.5f,
                   x.data(), firstDx.data());
  evaluatePrepared(engine.preparedModel, NoiseSource{stageRandom, stageMemory}, stageOut.data(),
                   0.5f, x.data(), stageDx.data(), Outputs::read);
  EXPECT_EQ(std::memcmp(stageDx.data(), firstDx.data(), sizeof(float) * 2), 0);
  for (const int kept : {relayGain, relay, fed}) {
    EXPECT_TRUE(sameBits(stageOut[kept], firstOut[kept])) << "block " << kept;
  }
  for (const int skipped : {displayGain, summer, summed, unread, oddOne}) {
    EXPECT_TRUE(sameBits(stageOut[skipped], nan)) << "block " << skipped;
  }
  EXPECT_EQ(stageRandom.state, fullRandom.state);
  std::vector<float> fullOut(summer + 1), fullDx(2), afterStageOut(summer + 1), afterStageDx(2);
  evaluatePrepared(engine.preparedModel, NoiseSource{fullRandom, fullMemory}, fullOut.data(), 0.5f,
                   x.data(), fullDx.data());
  evaluatePrepared(engine.preparedModel, NoiseSource{stageRandom, stageMemory},
                   afterStageOut.data(), 0.5f, x.data(), afterStageDx.data());
  EXPECT_EQ(std::memcmp(afterStageOut.data(), fullOut.data(), sizeof(float) * fullOut.size()), 0);
  EXPECT_EQ(stageRandom.state, fullRandom.state);
}

TEST(EvaluationPlan, ChainsFedByAnotherBlockReadTheirStates) {
  // A chain of one type whose first block is fed by a source: the run reads
  // the chain's states where they are, in a scalar loop when it is short and
  // a vector loop when it is long, and must give the plain order's bits. A
  // long run writes its outputs itself, but one that a gain reads (the
  // readAt-th link, when not 0) must be there before the gain. Time
  // constants that are powers of two go by their exact reciprocals.
  struct Case {
    int type;
    int length;
    int readAt;
    bool powersOfTwo;
  };
  const Case cases[] = {{2, 9, 0, false},  {3, 9, 0, false},   {2, 40, 0, false},
                        {3, 40, 0, false}, {3, 40, 20, false}, {2, 40, 40, false},
                        {3, 9, 0, true},   {3, 40, 0, true}};
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> real(-2, 2);
  for (const Case& c : cases) {
    resetSimulationForTest();
    int last = addBlock(13, {1.5f});
    std::vector<std::vector<float>> params{{1.5f}};
    for (int i = 0; i < c.length; ++i) {
      params.push_back({1 + 0.01f * float(i), c.powersOfTwo ? 0.5f : 0.3f + 0.02f * float(i), 0});
      last = addBlock(c.type, params.back(), last);
    }
    if (c.readAt != 0) {
      params.push_back({0.75f});
      addBlock(43, params.back(), 1 + c.readAt);
    }
    Engine& engine = programEngine();
    ASSERT_TRUE(prepareModel(engine));
    bool readsStates = false;
    for (const EvalRun& run : engine.preparedModel.evalRuns) {
      readsStates = readsStates || run.inputs == EvalRun::statesAfterFirst;
    }
    ASSERT_TRUE(readsStates) << "type " << c.type << " length " << c.length;
    std::vector<float> x(engine.preparedModel.stateCount + 1);
    for (float& value : x) value = real(rng);
    std::vector<float> plainOut, plainDx, out, dx;
    evaluateWith(Way::plain, params, 1.5f, x, plainOut, plainDx);
    evaluateWith(Way::prepared, params, 1.5f, x, out, dx);
    EXPECT_EQ(std::memcmp(out.data(), plainOut.data(), sizeof(float) * out.size()), 0)
        << "type " << c.type << " length " << c.length << " read at " << c.readAt
        << " powers of two " << c.powersOfTwo;
    EXPECT_EQ(std::memcmp(dx.data(), plainDx.data(), sizeof(float) * dx.size()), 0)
        << "type " << c.type << " length " << c.length << " read at " << c.readAt
        << " powers of two " << c.powersOfTwo;
  }
}

TEST(EvaluationPlan, SinesFollowTheirTimeAndFrequency) {
  // A sine keeps its last value for the next evaluation at the same time:
  // a new frequency, or a time equal but of other bits, must be computed.
  struct Case {
    float t;
    float frequency;
  };
  const Case cases[] = {{1, 2},     {1, 2},     {1, 3},         {0.0f, 3},
                        {-0.0f, 3}, {-0.0f, 3}, {0.5f, -1e30f}, {0.5f, 2}};
  resetSimulationForTest();
  const int source = addBlock(16, {2});
  addBlock(3, {1, 0.5f, 0}, source);
  Engine& engine = programEngine();
  ASSERT_TRUE(prepareModel(engine));
  const std::vector<float> x{0.25f, 0};
  std::vector<float> plainOut, plainDx, out, dx;
  for (const Case& c : cases) {
    const std::vector<std::vector<float>> params{{c.frequency}, {1, 0.5f, 0}};
    evaluateWith(Way::prepared, params, c.t, x, out, dx);
    evaluateWith(Way::plain, params, c.t, x, plainOut, plainDx);
    EXPECT_EQ(std::memcmp(out.data(), plainOut.data(), sizeof(float) * out.size()), 0)
        << "t " << c.t << " frequency " << c.frequency;
    EXPECT_EQ(std::memcmp(dx.data(), plainDx.data(), sizeof(float) * dx.size()), 0)
        << "t " << c.t << " frequency " << c.frequency;
  }
}

TEST(EvaluationPlan, NoiseCarriesItsGeneratorAndSpareToTheNextEvaluation) {
  // Runs of noise blocks of their own means, short ones and ones that fill
  // batches of pairs, an odd count drawing a pair and a half: the outputs,
  // the spare and the generator must reach the next evaluation as the plain
  // order leaves them, and a uniform source after them draws where it would.
  for (const int noiseBlocks : {3, 4, 5, 33, 40}) {
    resetSimulationForTest();
    for (int k = 0; k < noiseBlocks; ++k) addBlock(22, {0.5f + 0.25f * k});
    addBlock(21, {1});
    Engine& engine = programEngine();
    ASSERT_TRUE(prepareModel(engine));
    RandomGenerator planRandom, plainRandom;
    NoiseMemory planMemory, plainMemory;
    const std::vector<float> x(1);
    std::vector<float> out(noiseBlocks + 2), plainOut(noiseBlocks + 2), dx(1);
    for (int evaluation = 0; evaluation < 3; ++evaluation) {
      evaluatePrepared(engine.preparedModel, NoiseSource{planRandom, planMemory}, out.data(), 0,
                       x.data(), dx.data());
      evaluatePlain(engine.preparedModel, NoiseSource{plainRandom, plainMemory}, plainOut.data(), 0,
                    x.data(), dx.data());
      const std::string where =
          std::to_string(noiseBlocks) + " blocks, evaluation " + std::to_string(evaluation);
      EXPECT_EQ(std::memcmp(out.data(), plainOut.data(), sizeof(float) * out.size()), 0) << where;
      EXPECT_EQ(planRandom.state, plainRandom.state) << where;
      ASSERT_EQ(planMemory.gaussPending, plainMemory.gaussPending) << where;
      if (planMemory.gaussPending) {
        EXPECT_TRUE(sameBits(blockEquations::spareDeviate(planMemory),
                             blockEquations::spareDeviate(plainMemory)))
            << where;
      }
    }
  }
}

TEST(EvaluationPlan, BlocksWithMemoryReadItFromTheirOwnArrays) {
  // Each block of a type with memory, fed by a constant whose value moves
  // in and out of the block's bands: every evaluation must read the memory
  // the one before left in the block's array, as the plain order does.
  struct Case {
    int type;
    std::vector<float> params;
  };
  const Case cases[] = {{40, {0}},
                        {41, {0}},
                        {48, {-0.1f, 0.1f, 0}},
                        {49, {-1, -0.2f, 0.2f, 1, 0}},
                        {50, {2, 0.3f, 0}}};
  const float inputs[] = {0, 0.5f, 0.05f, 2, 0.5f, -0.15f, -0.05f, -0.5f, -2, -0.5f, 0.15f, 0.05f};
  for (const Case& c : cases) {
    resetSimulationForTest();
    addBlock(13, {0});
    addBlock(c.type, c.params, 1);
    Engine& engine = programEngine();
    ASSERT_TRUE(prepareModel(engine));
    std::vector<float>& input = engine.modelStore.blocks[0].params;
    std::vector<float>& memory = engine.modelStore.blocks[1].params;
    const NoiseSource noise{engine.random, engine.noiseMemory};
    const std::vector<float> x(1);
    std::vector<float> out(3), plainOut(3), dx(1);
    for (const float u : inputs) {
      input[0] = u;
      const std::vector<float> before = memory;
      evaluatePlain(engine.preparedModel, noise, plainOut.data(), 0, x.data(), dx.data());
      const std::vector<float> plainAfter = memory;
      memory = before;
      evaluatePrepared(engine.preparedModel, noise, out.data(), 0, x.data(), dx.data());
      EXPECT_EQ(out[2], plainOut[2]) << "type " << c.type << " input " << u;
      EXPECT_EQ(memory, plainAfter) << "type " << c.type << " input " << u;
    }
  }
}

TEST(EvaluationPlan, BanksFollowTheirParameters) {
  // Banks fed by one source, long enough for the vector loops and short
  // enough for the short ones (the lags' dividing in a vector loop, the
  // others' in a scalar one), whose divisions go by the reciprocals the plan
  // keeps and whose gains of 1 it skips. The divisors change from mixed
  // to all powers of two (whose reciprocals are exact) and back, the gains
  // from any to all 1 and back: each time the run must give the plain
  // order's bits for the new values, and the outputs their states.
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> real(0.1f, 2);
  enum Divisors { mixed, powersOfTwo };
  struct Round {
    Divisors divisors;
    bool unitGains;
  };
  const Round rounds[] = {
      {mixed, false}, {powersOfTwo, true}, {mixed, true}, {powersOfTwo, false}, {mixed, false}};
  const auto randomise = [&](std::vector<float>& values, int i, Round round) {
    const auto divisor = [&] {
      return round.divisors == powersOfTwo || i % 4 == 0 ? 0.5f : real(rng);
    };
    const float gain = round.unitGains || i % 4 == 1 ? 1.0f : real(rng);
    const float p1 = divisor();
    values = {gain, p1, divisor()};
  };
  for (int type : {3, 4, 7, 8, 9}) {
    for (int length : {40, 9}) {
      resetSimulationForTest();
      const int source = addBlock(13, {1.5f});
      std::vector<std::vector<float>> params{{1.5f}};
      for (int i = 0; i < length; ++i) {
        randomise(params.emplace_back(), i, rounds[0]);
        addBlock(type, params.back(), source);
      }
      Engine& engine = programEngine();
      ASSERT_TRUE(prepareModel(engine));
      std::vector<float> x(engine.preparedModel.stateCount + 1);
      for (float& value : x) value = real(rng);
      std::vector<float> plainOut, plainDx, out, dx;
      for (const Round& round : rounds) {
        for (std::size_t n = 1; n < params.size(); ++n) randomise(params[n], int(n) - 1, round);
        evaluateWith(Way::prepared, params, 1.5f, x, out, dx);
        evaluateWith(Way::plain, params, 1.5f, x, plainOut, plainDx);
        EXPECT_EQ(std::memcmp(dx.data(), plainDx.data(), sizeof(float) * dx.size()), 0)
            << "type " << type << " length " << length << " divisors " << round.divisors
            << " unit gains " << round.unitGains;
        // The outputs, the first states of one, two or three, copied alike.
        EXPECT_EQ(std::memcmp(out.data(), plainOut.data(), sizeof(float) * out.size()), 0)
            << "type " << type << " length " << length;
        // A product by an inexact reciprocal is only mostly right, and a gain
        // skipped must be 1: the run must know which kind it holds.
        for (const EvalRun& run : engine.preparedModel.evalRuns) {
          if (run.type != type || run.kind == EvalRun::perBlock) continue;
          EXPECT_EQ(run.exactReciprocals, round.divisors == powersOfTwo)
              << "type " << type << " length " << length;
          EXPECT_EQ(run.unitGains, round.unitGains) << "type " << type << " length " << length;
        }
      }
    }
  }
}

TEST(EvaluationPlan, LagsOfUnitGainComputedInFloatGiveTheDivisionsBits) {
  // Lags of gain 1 whose reciprocals are powers of two from 1 to 2^127 are
  // computed in float. Their states and input take the values where float
  // and double part: differences beyond the largest float, subnormals,
  // zeros of either sign, infinities and NaN. Time constants of 2 and 4
  // (a difference beyond the largest float halved is finite in double) and
  // of 2^-128 (whose reciprocal is no float) must stay in double.
  const float max = std::numeric_limits<float>::max();
  const float tiny = std::numeric_limits<float>::denorm_min();
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float states[] = {-max, max,       0,   -0.0f, 3 * tiny, -tiny, 0x1.000002p-126f,
                          1.5f, 0x1p-125f, inf, -inf,  nan,      0.3f};
  const float inputs[] = {max, -max, 0, -0.0f, 0x1.000006p-125f, 2 * tiny, 1, inf, nan};
  const float timeConstants[] = {1, 0.5f, 0x1p-60f, 0x1p-127f, 0x1p-128f, 2, 4, 0.3f};
  for (float timeConstant : timeConstants) {
    for (int length : {40, 9}) {
      resetSimulationForTest();
      const int source = addBlock(13, {0});
      std::vector<std::vector<float>> params{{0}};
      for (int i = 0; i < length; ++i) {
        params.push_back({1, timeConstant, 0});
        addBlock(3, params.back(), source);
      }
      Engine& engine = programEngine();
      ASSERT_TRUE(prepareModel(engine));
      std::vector<float> x(engine.preparedModel.stateCount + 1);
      for (std::size_t i = 0; i < x.size(); ++i) x[i] = states[i % std::size(states)];
      for (float input : inputs) {
        params[0][0] = input;
        std::vector<float> plainOut, plainDx, out, dx;
        evaluateWith(Way::prepared, params, 0, x, out, dx);
        evaluateWith(Way::plain, params, 0, x, plainOut, plainDx);
        for (std::size_t i = 0; i < dx.size(); ++i) {
          ASSERT_TRUE(sameBits(dx[i], plainDx[i]))
              << std::hexfloat << "time constant " << timeConstant << " length " << length
              << " input " << input << " state " << x[i] << ": " << dx[i] << " for " << plainDx[i];
        }
      }
    }
  }
}

}  // namespace
}  // namespace trox

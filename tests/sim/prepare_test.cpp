#include "sim/prepare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>

#include "model/catalogue.h"
#include "model/model_store.h"
#include "session/program_engine.h"
#include "sim/derived_data.h"
#include "sim/run.h"
#include "sim_test_support.h"

namespace trox {
namespace {

// The ordering passes exactly as the system defines them, repeated over the
// block list until every block has a position: the slow, obvious reference.
struct Reference {
  std::vector<int> order;       // block numbers by position
  std::vector<int> auxIndex;    // per block, index 0 unused
  std::vector<int> firstState;  // per block
  int stateCount = 0;
  // 0 when an order was found, else 17 for an open first input, 18 for an open second input or 19
  // for a loop.
  int error = 0;
  int shown = 0;
  // Counts the pass that ends in an error too; it measures how deep a model is.
  int passes = 0;  // ordering passes walked
};

Reference referencePasses() {
  const int count = blockCount(programEngine());
  Reference r;
  r.auxIndex.assign(count + 1, 0);
  r.firstState.assign(count + 1, 0);
  auto node = [](int n) -> const BlockNode& { return programEngine().modelStore.blocks[n - 1]; };
  auto place = [&](int n) {
    r.order.push_back(n);
    r.auxIndex[n] = static_cast<int>(r.order.size());
  };
  auto ready = [&](int m) {
    return r.auxIndex[m] != 0 ||
           readyByType(node(m).type, node(m).params.data(), node(m).paramCount());
  };
  for (int n = 1; n <= count; ++n) {
    if (isSourceType(node(n).type)) place(n);
  }
  int nextState = 1;
  while (static_cast<int>(r.order.size()) < count) {
    bool placedAny = false;
    ++r.passes;
    for (int n = 1; n <= count; ++n) {
      if (r.auxIndex[n] != 0) continue;
      const BlockNode& b = node(n);
      if (b.input1 == 0) {
        r.error = 17;
        r.shown = n;
        return r;
      }
      if (!ready(b.input1)) continue;
      if (isTwoInputType(b.type)) {
        if (b.input2 == 0) {
          r.error = 18;
          r.shown = n;
          return r;
        }
        if (!ready(b.input2)) continue;
      }
      place(n);
      placedAny = true;
      if (b.type == 1 || fixedStateCount(b.type) > 0) {
        r.firstState[n] = nextState;
        nextState += blockStateCount(b.type, b.params.data(), b.paramCount());
      }
    }
    if (!placedAny) {
      // The first block without a position, then the unready inputs until one comes again.
      int n = 1;
      while (r.auxIndex[n] != 0) ++n;
      std::vector<bool> seen(count + 1, false);
      while (!seen[n]) {
        seen[n] = true;
        const BlockNode& b = node(n);
        n = !ready(b.input1) ? b.input1 : b.input2;
      }
      r.error = 19;
      r.shown = n;
      return r;
    }
  }
  r.stateCount = nextState - 1;
  return r;
}

std::string describeModel() {
  std::ostringstream text;
  for (int n = 1; n <= blockCount(programEngine()); ++n) {
    const BlockNode& b = programEngine().modelStore.blocks[n - 1];
    text << n << ":t" << b.type << "(" << b.input1 << "," << b.input2 << ")";
    if (b.type == 1) text << "nb" << b.params[0] << "pc" << b.paramCount();
    text << " ";
  }
  return text.str();
}

// Parameters of a type-1 block with these degrees.
std::vector<float> transferParams(int nb, int na) {
  // The length carries na: with nb 0 and na 1 there are 7 entries, with nb 1 and na 3 there are
  // 12. The values other than nb do not matter for the order.
  std::vector<float> p(nb + 2 * na + 5, 1.0f);
  p[0] = static_cast<float>(nb);
  return p;
}

// A random model with loops, missing inputs and every kind of feed-through:
// nftShare of the blocks break loops, missingRate of the inputs are open, and
// backShare of the inputs come from the next few blocks, which makes the
// passes deep.
void buildRandomModel(std::mt19937& rng, int count, double missingRate, double nftShare,
                      double backShare) {
  // Types 5, 12 and 1 own states and still feed through, so owning states alone must not make a
  // block ready.
  const int feedthrough[] = {43, 36, 24, 23, 25, 5, 12, 40, 52, 1};
  const int noFeedthrough[] = {3, 2, 11, 4, 1};
  const int sources[] = {13, 20};
  std::uniform_int_distribution<int> blockPick(1, count);
  std::uniform_real_distribution<double> chance(0, 1);
  auto pick = [&](const auto& types) {
    return types[std::uniform_int_distribution<int>(0, std::size(types) - 1)(rng)];
  };
  for (int n = 1; n <= count; ++n) {
    // One draw decides the kind: below nftShare the block breaks loops, above 0.92 it is a source,
    // and in between it feeds through. nftShare therefore has to stay below 0.92.
    const double category = chance(rng);
    const bool breaksLoops = category < nftShare;
    const int type = category > 0.92 ? pick(sources)
                     : breaksLoops   ? pick(noFeedthrough)
                                     : pick(feedthrough);
    std::vector<float> params = {1, 1, 0, 0, 0};
    if (type == 1) {
      const int na = std::uniform_int_distribution<int>(1, 3)(rng);
      // With nb below na the block does not feed through; with equal degrees it does.
      params = transferParams(breaksLoops ? na - 1 : na, na);
    }
    auto input = [&] {
      if (chance(rng) < missingRate) return 0;
      // One to three numbers higher, so a pass usually reaches this block before its input is
      // placed. Near the end of the list the number can exceed count, and a block picked from the
      // whole model, possibly this one itself, is taken instead.
      const int near = n + std::uniform_int_distribution<int>(1, 3)(rng);
      return chance(rng) < backShare && near <= count ? near : blockPick(rng);
    };
    int in1 = 0, in2 = 0;
    if (!isSourceType(type)) {
      in1 = input();
      if (isTwoInputType(type)) in2 = input();
    }
    addBlock(type, params, in1, in2);
  }
}

// Returns the passes the reference walked.
int expectMatchesReference(const std::string& label) {
  const Reference expected = referencePasses();
  for (BlockNode& b : programEngine().modelStore.blocks) b.auxIndex = 0;
  testHost.errors.clear();
  testHost.shownBlocks.clear();
  const bool ok = prepareModel(programEngine());
  const std::string model = label + " " + describeModel();
  if (expected.error != 0) {
    EXPECT_FALSE(ok) << model;
    EXPECT_EQ(testHost.errors, std::vector<int>{expected.error}) << model;
    EXPECT_EQ(testHost.shownBlocks, std::vector<int>{expected.shown}) << model;
  } else {
    EXPECT_TRUE(ok) << model;
    EXPECT_TRUE(testHost.errors.empty()) << model;
    EXPECT_EQ(programEngine().preparedModel.stateCount, expected.stateCount) << model;
    if (programEngine().preparedModel.evalOrder.size() != expected.order.size()) {
      ADD_FAILURE() << model << " order size " << programEngine().preparedModel.evalOrder.size();
      return expected.passes;
    }
    for (size_t p = 0; p < expected.order.size(); ++p) {
      const OrderEntry& e = programEngine().preparedModel.evalOrder[p];
      EXPECT_EQ(e.block, expected.order[p]) << model << " position " << p + 1;
      EXPECT_EQ(e.firstState, expected.firstState[e.block]) << model << " block " << e.block;
    }
  }
  for (int n = 1; n <= blockCount(programEngine()); ++n) {
    EXPECT_EQ(programEngine().modelStore.blocks[n - 1].auxIndex, expected.auxIndex[n])
        << model << " block " << n;
  }
  return expected.passes;
}

class PrepareTest : public ::testing::Test {
 protected:
  void SetUp() override { resetSimulationForTest(); }
};

TEST_F(PrepareTest, OrderMatchesPassAlgorithmOnRandomModels) {
  // A fixed seed, so that repeated runs of the test see the same models.
  std::mt19937 rng(20261222);
  // The first ten rates vary size, loop breakers and open inputs. The last two join few loop
  // breakers with mostly backward inputs, which gives the deep models.
  struct Rate {
    int count;
    double missing, nftShare, backShare;
  } rates[] = {
      {3, 0.0, 0.2, 0},   {6, 0.0, 0.3, 0},      {12, 0.0, 0.3, 0},     {40, 0.0, 0.5, 0},
      {8, 0.05, 0.3, 0},  {20, 0.02, 0.4, 0},    {60, 0.01, 0.6, 0},    {200, 0.0, 0.7, 0},
      {200, 0.0, 0.8, 0}, {400, 0.001, 0.85, 0}, {100, 0.0, 0.2, 0.97}, {300, 0.002, 0.3, 0.98},
  };
  int deepest = 0;
  for (const Rate& rate : rates) {
    for (int trial = 0; trial < 300; ++trial) {
      resetSimulationForTest();
      buildRandomModel(rng, rate.count, rate.missing, rate.nftShare, rate.backShare);
      deepest = std::max(deepest, expectMatchesReference("count " + std::to_string(rate.count) +
                                                         " trial " + std::to_string(trial)));
      // One failing model is enough, since its message prints every block.
      if (HasFailure()) return;
    }
  }
  // Guards the test itself: models that are settled in a few passes would hardly test the order.
  EXPECT_GE(deepest, 20) << "the random models should need many passes";
}

TEST_F(PrepareTest, ChainAgainstNumberingMatchesReference) {
  // Block n fed by block n + 1: one block per pass with the plain passes.
  const int count = 300;
  for (int n = 1; n < count; ++n) addBlock(43, {2}, n + 1);
  addBlock(13, {1});
  expectMatchesReference("reverse chain");
  ASSERT_TRUE(programEngine().preparedModel.modelPrepared);
  EXPECT_EQ(programEngine().preparedModel.evalOrder.front().block, count);
  EXPECT_EQ(programEngine().preparedModel.evalOrder.back().block, 1);
}

TEST_F(PrepareTest, LongReverseChainOrdersEveryBlock) {
  const int count = 30000;
  for (int n = 1; n < count; ++n) addBlock(3, {1, 1, 0}, n + 1);
  addBlock(13, {1});
  ASSERT_TRUE(prepareModel(programEngine()));
  EXPECT_EQ(programEngine().preparedModel.stateCount, count - 1);
  // Type 3 does not feed through, so every block is ready in the first pass.
  EXPECT_EQ(programEngine().preparedModel.evalOrder[1].block, 1);
  EXPECT_EQ(programEngine().modelStore.blocks[count - 1].auxIndex, 1);
}

TEST_F(PrepareTest, StateIndicesPastSixteenBits) {
  const int count = 12000;  // 36,000 states
  addBlock(13, {1});
  for (int n = 2; n <= count; ++n) addBlock(9, {1, 1, 0.5f, 0, 0, 0}, n - 1);
  ASSERT_TRUE(prepareModel(programEngine()));
  EXPECT_EQ(programEngine().preparedModel.stateCount, 3 * (count - 1));
  EXPECT_EQ(programEngine().preparedModel.stateBlockList.back().firstState, 3 * (count - 1) - 2);
}

TEST_F(PrepareTest, ReplacedParameterArrayIsPreparedAnew) {
  addBlock(13, {1});
  const int tf = addBlock(1, transferParams(0, 1), 1);
  ASSERT_TRUE(prepareModel(programEngine()));
  EXPECT_EQ(programEngine().preparedModel.stateCount, 1);
  programEngine().modelStore.blocks[tf - 1].params =
      transferParams(1, 3);  // an accepted entry of new degrees
  ASSERT_TRUE(prepareModel(programEngine()));
  EXPECT_EQ(programEngine().preparedModel.stateCount, 3);
  EXPECT_EQ(programEngine().preparedModel.evalOrder[1].params,
            programEngine().modelStore.blocks[tf - 1].params.data());
}

TEST_F(PrepareTest, ErrorsOfMissingInputsAndLoops) {
  struct Case {
    const char* name;
    void (*build)();
    int error;
    int shown;
  } cases[] = {
      {"empty model", [] {}, 15, 0},
      {"first input missing",
       [] {
         addBlock(13, {1});
         addBlock(43, {1}, 1);
         addBlock(43, {1});
       },
       17, 3},
      {"second input missing once the first is ready",
       [] {
         addBlock(13, {1});
         addBlock(24, {}, 1, 0);
       },
       18, 2},
      {"first input missing wins over a later pass",
       [] {
         addBlock(24, {}, 3, 0);
         addBlock(13, {1});
         addBlock(43, {1}, 2);
         addBlock(36, {});
       },
       17, 4},
      {"adder and gain loop",
       [] {
         addBlock(13, {1});
         addBlock(24, {}, 1, 3);
         addBlock(43, {1}, 2);
       },
       19, 2},
      {"self loop through a gain", [] { addBlock(43, {1}, 1); }, 19, 1},
      {"gain fed by a loop of two gains shows a block of the loop",
       [] {
         addBlock(43, {1}, 2);
         addBlock(43, {1}, 3);
         addBlock(43, {1}, 2);
       },
       19, 2},
  };
  for (const Case& c : cases) {
    resetSimulationForTest();
    c.build();
    EXPECT_FALSE(prepareModel(programEngine())) << c.name;
    EXPECT_EQ(testHost.errors, std::vector<int>{c.error}) << c.name;
    const std::vector<int> shown = c.shown == 0 ? std::vector<int>{} : std::vector<int>{c.shown};
    EXPECT_EQ(testHost.shownBlocks, shown) << c.name;
    EXPECT_FALSE(programEngine().preparedModel.modelPrepared) << c.name;
  }
}

TEST_F(PrepareTest, LoopThroughBlockWithoutFeedthroughPrepares) {
  addBlock(13, {1});
  addBlock(24, {}, 1, 3);
  addBlock(3, {1, 1, 0}, 2);
  ASSERT_TRUE(prepareModel(programEngine()));
  EXPECT_EQ(programEngine().preparedModel.evalOrder[1].block, 2);
  EXPECT_EQ(programEngine().preparedModel.evalOrder[2].block, 3);
  ASSERT_EQ(programEngine().preparedModel.stateBlockList.size(), 1u);
  EXPECT_EQ(programEngine().preparedModel.stateBlockList[0].position, 3);
}

TEST_F(PrepareTest, SourcesOnlyHaveNoStates) {
  addBlock(20, {});
  addBlock(16, {1});
  addBlock(13, {1});
  ASSERT_TRUE(prepareModel(programEngine()));
  EXPECT_EQ(programEngine().preparedModel.stateCount, 0);
  EXPECT_TRUE(programEngine().preparedModel.stateBlockList.empty());
  for (int p = 1; p <= 3; ++p) EXPECT_EQ(programEngine().modelStore.blocks[p - 1].auxIndex, p);
}

TEST_F(PrepareTest, TransferFunctionFeedsThroughOnlyWithEqualDegrees) {
  struct Case {
    int nb, na;
    bool breaksLoop;
  } cases[] = {{1, 2, true}, {1, 1, false}, {0, 3, true}};
  for (const Case& c : cases) {
    resetSimulationForTest();
    addBlock(13, {1});
    addBlock(24, {}, 1, 3);
    addBlock(1, transferParams(c.nb, c.na), 2);
    EXPECT_EQ(prepareModel(programEngine()), c.breaksLoop) << c.nb << "/" << c.na;
    if (c.breaksLoop) {
      EXPECT_EQ(programEngine().preparedModel.stateCount, c.na);
    }
  }
}

TEST_F(PrepareTest, MalformedTransferFunctionOwnsNoStates) {
  struct Case {
    std::vector<float> params;
  } cases[] = {
      {{3, 1, 1, 1, 1, 1, 1, 1, 1, 1}},  // nb 3 > na 1
      {{-1, 1, 1, 1, 1, 1}},             // negative degree
      {{1, 1}},                          // too short
      {{1e30f, 1, 1, 1, 1, 1, 1}},       // not an integer at all
  };
  for (const Case& c : cases) {
    resetSimulationForTest();
    addBlock(13, {1});
    addBlock(1, c.params, 1);
    ASSERT_TRUE(prepareModel(programEngine()));
    EXPECT_EQ(programEngine().preparedModel.stateCount, 0);
    EXPECT_EQ(programEngine().preparedModel.evalOrder[1].nb, -1);
  }
}

TEST_F(PrepareTest, PreparedDataIsReusedUntilDiscarded) {
  addBlock(13, {1});
  addBlock(3, {1, 1, 0}, 1);
  ASSERT_TRUE(prepareModel(programEngine()));
  programEngine().runState.runError = 5;
  ASSERT_TRUE(prepareModel(programEngine()));
  EXPECT_EQ(programEngine().runState.runError, 5);  // not prepared anew
  discardDerivedData(programEngine());
  ASSERT_TRUE(prepareModel(programEngine()));
  EXPECT_EQ(programEngine().runState.runError, 0);
  // Preparing is no edit: the model's flags stay as they were.
  EXPECT_FALSE(programEngine().modelStore.modelChanged);
  EXPECT_TRUE(programEngine().modelStore.modelSaved);
}

}  // namespace
}  // namespace trox

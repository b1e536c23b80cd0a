#include "sim/recording.h"
#include "sim/run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "model/catalogue.h"
#include "model/model_store.h"
#include "session/program_engine.h"
#include "sim/derived_data.h"
#include "sim/prepare.h"
#include "sim/settings.h"
#include "sim_test_support.h"

namespace trox {
namespace {

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override { resetSimulationForTest(); }
  // Block 1 is the time itself, block 2 an integrator of 1 (a ramp from 0).
  void buildClock() {
    addBlock(20, {});
    addBlock(2, {1, 0}, addBlock(13, {1}));
  }
  std::vector<float> series(int block) {
    int rows = 0;
    const float* points = resultColumn(programEngine(), block, rows);
    return points == nullptr ? std::vector<float>{} : std::vector<float>(points, points + rows);
  }
};

TEST_F(RunTest, PlainRunRecordsGraphLengthPoints) {
  buildClock();
  startRun(programEngine(), true, false);
  EXPECT_EQ(programEngine().runState.recordInterval, 1.0f / 99);
  EXPECT_EQ(programEngine().runState.simTime, 1.0f);
  const std::vector<float> time = series(1);
  ASSERT_EQ(time.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_NEAR(time[i], i / 99.0, 1e-5) << "point " << i;
  EXPECT_EQ(time[99], 1.0f);
  const std::vector<float> ramp = series(3);
  EXPECT_NEAR(ramp[99], 1.0, 1e-5);
  EXPECT_EQ(testHost.view.redraws, 99);
  EXPECT_TRUE(programEngine().runState.runStarted);
  EXPECT_EQ(testHost.errors, std::vector<int>{-1});  // the completion signal
  const std::vector<std::string> calls = {"label on", "empty windows",   "hint on",  "time box",
                                          "hint off", "time box closed", "label off"};
  EXPECT_EQ(testHost.view.calls, calls);
}

TEST_F(RunTest, PlainRunEndsAtEndTimeWhenIntervalsDoNotAddUpExactly) {
  // Intervals whose 32-bit sums land a rounding remainder short of tK.
  struct Case {
    float t0, tK;
    int16_t length;
  };
  const Case cases[] = {{0, 2, 101}, {0, 3, 100}, {3, 0, 100}, {0, 7, 61}, {0.1f, 5.3f, 500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t0 " << c.t0 << " tK " << c.tK << " length " << c.length);
    resetSimulationForTest();
    buildClock();
    Engine& engine = programEngine();
    engine.simSettings.t0 = c.t0;
    engine.simSettings.tK = c.tK;
    engine.runState.graphLength = c.length;
    startRun(engine, true, false);
    EXPECT_EQ(engine.runState.simTime, c.tK);
    const std::vector<float> time = series(1);
    EXPECT_EQ(time.size(), std::size_t(c.length));
    if (time.size() != std::size_t(c.length)) continue;
    EXPECT_EQ(time.back(), c.tK);
    const float delta = engine.runState.recordInterval;
    EXPECT_NEAR(time[c.length - 2], c.tK - delta, std::fabs(delta) / 100);
    EXPECT_EQ(testHost.view.redraws, c.length - 1);
  }
}

TEST_F(RunTest, ContinueAtEndDoublesEndTimeAndKeepsEvenPoints) {
  buildClock();
  startRun(programEngine(), true, false);
  const std::vector<float> first = series(1);
  startRun(programEngine(), false, false);
  EXPECT_EQ(programEngine().simSettings.tK, 2.0f);
  EXPECT_EQ(testHost.view.endTime, 2.0f);
  EXPECT_EQ(programEngine().runState.recordInterval, 2 * (1.0f / 99));
  EXPECT_EQ(programEngine().runState.simTime, 2.0f);
  const std::vector<float> second = series(1);
  ASSERT_EQ(second.size(), 100u);
  for (int j = 0; j < 50; ++j) EXPECT_EQ(second[j], first[2 * j]) << "point " << j;
  // Every point holds the value of the time it is shown at, also those recorded after the
  // halving dropped the point of t = 1 (the first continued interval is half a one).
  for (int i = 50; i < 100; ++i) EXPECT_NEAR(second[i], i * 2 / 99.0, 1e-5) << "point " << i;
  EXPECT_EQ(second[99], 2.0f);
}

// A run continued to 2 tK gives the table of a plain run to 2 tK, point by point, for the
// adaptive and the fixed-step methods alike.
TEST_F(RunTest, ContinuedRunMatchesPlainRunToDoubledEnd) {
  for (int method : {methodFehlberg, methodRungeKutta}) {
    SCOPED_TRACE(method);
    resetSimulationForTest();
    programEngine().simSettings.integrationMethod = uint8_t(method);
    programEngine().simSettings.errorTolerance = 1e-5f;
    programEngine().simSettings.fixedStep = 0.005f;
    addBlock(20, {});
    const int lag = addBlock(3, {1, 0.3f, 0}, addBlock(13, {1}));  // 1 - exp(-t / 0.3)
    programEngine().simSettings.tK = 2;
    startRun(programEngine(), true, false);
    const std::vector<float> plain = series(lag);
    programEngine().simSettings.tK = 1;
    startRun(programEngine(), true, false);
    startRun(programEngine(), false, false);
    ASSERT_EQ(programEngine().simSettings.tK, 2.0f);
    const std::vector<float> time = series(1), continued = series(lag);
    ASSERT_EQ(continued.size(), plain.size());
    for (size_t i = 0; i < plain.size(); ++i) {
      EXPECT_NEAR(time[i], i * programEngine().runState.recordInterval, 1e-5) << "point " << i;
      EXPECT_NEAR(continued[i], plain[i], 1e-4) << "point " << i;
    }
  }
}

TEST_F(RunTest, EscapeThenContinueFinishesWithoutHalving) {
  buildClock();
  programEngine().simSettings.integrationMethod = methodRungeKutta;
  programEngine().simSettings.fixedStep = 0.02f;  // one step per interval
  testHost.keys = {keyEsc};
  testHost.keysAfterChecks = 40;
  startRun(programEngine(), true, false);
  EXPECT_EQ(programEngine().runState.runError, -1);
  EXPECT_TRUE(testHost.errors.empty());  // no completion signal after ESC
  EXPECT_EQ(testHost.view.timeBoxTimes.size(), 1u);
  EXPECT_TRUE(programEngine().runState.runStarted);
  const float stoppedAt = programEngine().runState.simTime;
  EXPECT_NEAR(stoppedAt, 41 / 99.0, 1e-5);  // the 41st step
  const int pointsBefore = programEngine().runState.pointCount;
  EXPECT_EQ(pointsBefore, 41);  // t0 and the 40 intervals before the stop

  startRun(programEngine(), false, false);
  EXPECT_EQ(programEngine().runState.runError, 0);
  EXPECT_EQ(programEngine().simSettings.tK, 1.0f);
  EXPECT_EQ(programEngine().runState.recordInterval, 1.0f / 99);
  EXPECT_FALSE(programEngine().runState.graphsCompressed);
  EXPECT_EQ(programEngine().runState.simTime, 1.0f);
  // The interval that ESC ended is recorded when the run goes on: the points are those of a
  // plain run, each at its own time.
  const std::vector<float> time = series(1);
  ASSERT_EQ(time.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_NEAR(time[i], i / 99.0, 1e-5) << "point " << i;
  EXPECT_EQ(time.back(), 1.0f);
  EXPECT_EQ(testHost.errors, std::vector<int>{-1});
}

// ESC inside an interval (here in the first one, of several steps): going on finishes that
// interval at its own end, not one interval after the stop.
TEST_F(RunTest, EscapeInsideIntervalThenContinueKeepsPointTimes) {
  buildClock();
  programEngine().simSettings.integrationMethod = methodRungeKutta;
  programEngine().simSettings.fixedStep = 0.01f;  // ten steps per interval
  programEngine().runState.graphLength = 11;
  testHost.keys = {keyEsc};
  testHost.keysAfterChecks = 5;
  startRun(programEngine(), true, false);
  ASSERT_EQ(programEngine().runState.runError, -1);
  EXPECT_EQ(programEngine().runState.pointCount, 1);
  EXPECT_NEAR(programEngine().runState.simTime, 0.06, 1e-6);
  startRun(programEngine(), false, false);
  const std::vector<float> time = series(1), ramp = series(3);
  ASSERT_EQ(time.size(), 11u);
  for (int i = 0; i < 11; ++i) {
    EXPECT_NEAR(time[i], i / 10.0, 1e-5) << "point " << i;
    EXPECT_NEAR(ramp[i], i / 10.0, 1e-5) << "point " << i;
  }
}

TEST_F(RunTest, OverflowInFirstIntervalThenContinueStartsAnew) {
  const int growth = addBlock(2, {1, 1}, 1);  // x' = x from 1
  const int gain = addBlock(43, {1e19f}, growth);
  programEngine().simSettings.tK = 5;
  programEngine().runState.graphLength = 2;  // one interval
  programEngine().runState.optimiserRun = false;
  testHost.keys = {keyF6};
  testHost.keysAfterChecks = 1000000;  // the key waits for the blinking block
  startRun(programEngine(), true, false);
  EXPECT_EQ(testHost.errors, std::vector<int>{26});
  EXPECT_EQ(testHost.shownBlocks, std::vector<int>{gain});
  EXPECT_TRUE(testHost.keys.empty());  // the key that ended the blinking was read
  EXPECT_FALSE(programEngine().runState.runStarted);
  EXPECT_TRUE(testHost.view.timeBoxTimes.empty());
  EXPECT_LT(programEngine().runState.simTime, 5.0f);

  programEngine().modelStore.blocks[gain - 1].params[0] =
      1;  // a value change keeps the prepared data
  testHost.errors.clear();
  startRun(programEngine(), false, false);
  EXPECT_EQ(testHost.errors, std::vector<int>{-1});
  EXPECT_EQ(programEngine().runState.simTime, 5.0f);
  const std::vector<float> output = series(gain);
  ASSERT_EQ(output.size(), 2u);
  EXPECT_EQ(output[0], 1.0f);                                   // recorded anew from t0
  EXPECT_NEAR(output[1], std::exp(5.0), 0.02 * std::exp(5.0));  // tolerance 0.01 over one interval
}

TEST_F(RunTest, RunOfNaNsStopsAsOverflow) {
  const int lag = addBlock(3, {1, 1, 0}, addBlock(13, {NAN}));
  testHost.keys = {keyEnter};
  testHost.keysAfterChecks = 1000000;
  startRun(programEngine(), true, false);
  EXPECT_EQ(testHost.errors, std::vector<int>{26});  // not the completion signal
  EXPECT_EQ(testHost.shownBlocks, std::vector<int>{lag});
}

TEST_F(RunTest, TimeBoxShowsClockDifference) {
  struct Case {
    int32_t start, end;
    int32_t elapsed;
  } cases[] = {
      {100, 100 + 372345, 372345}, {8639000, 50, 0},  // crossed midnight
  };
  for (const Case& c : cases) {
    resetSimulationForTest();
    buildClock();
    testHost.clockReadings = {c.start, c.end};
    startRun(programEngine(), true, false);
    EXPECT_EQ(testHost.view.timeBoxTimes, std::vector<int32_t>{c.elapsed});
  }
}

TEST_F(RunTest, DiskModeOfferDeclinedFailsRunStart) {
  buildClock();
  testHost.freeBytes = 1000;  // work area fits, 3 series of 101 points do not
  startRun(programEngine(), true, false);
  EXPECT_EQ(testHost.view.offers, 1);
  EXPECT_EQ(testHost.view.offeredSeries, 2);
  EXPECT_EQ(testHost.view.offeredBlocks, 3);
  EXPECT_EQ(programEngine().runState.recordedCount, 0);
  EXPECT_FALSE(programEngine().runState.runStarted);
  EXPECT_TRUE(testHost.view.timeBoxTimes.empty());
  EXPECT_EQ(programEngine().runState.simTime, 0.0f);
  int rows = -1;
  EXPECT_EQ(resultColumn(programEngine(), 1, rows), nullptr);
  EXPECT_EQ(rows, 0);
}

TEST_F(RunTest, DiskModeAcceptedRunsWithoutMemoryStore) {
  buildClock();
  testHost.freeBytes = 1000;
  testHost.view.acceptDiskMode = true;
  startRun(programEngine(), true, false);
  EXPECT_TRUE(programEngine().runState.diskMode);
  EXPECT_EQ(programEngine().runState.diskRecordCount, 0);
  EXPECT_EQ(programEngine().runState.simTime, 1.0f);
  EXPECT_EQ(programEngine().runState.pointCount, 100);
  EXPECT_TRUE(series(1).empty());
}

TEST_F(RunTest, WorkAreaThatDoesNotFitReportsError20) {
  buildClock();
  testHost.freeBytes = 40;  // (7 x 1 + 3) x 4 bytes is not less
  startRun(programEngine(), true, false);
  EXPECT_EQ(testHost.errors, std::vector<int>{20});
  EXPECT_FALSE(programEngine().runState.runStarted);
}

TEST_F(RunTest, OptimiserRunRecordsAndShowsNothing) {
  buildClock();
  ASSERT_TRUE(prepareModel(programEngine()));
  programEngine().runState.optimiserRun = true;
  ASSERT_TRUE(initRun(programEngine(), false));
  EXPECT_EQ(programEngine().runState.recordInterval, 1.0f);
  runSimulation(programEngine());
  EXPECT_EQ(programEngine().runState.simTime, 1.0f);
  EXPECT_NEAR(outputOf(3), 1.0, 1e-5);
  EXPECT_TRUE(testHost.errors.empty());
  EXPECT_TRUE(testHost.view.calls.empty());
  EXPECT_EQ(testHost.view.redraws, 0);
  EXPECT_TRUE(programEngine().runState.optimiserRun);

  testHost.keys = {keyEsc};
  ASSERT_TRUE(initRun(programEngine(), false));
  runSimulation(programEngine());
  EXPECT_EQ(programEngine().runState.runError, -1);
  EXPECT_FALSE(programEngine().runState.optimiserRun);  // tells the optimiser to stop
  EXPECT_LT(programEngine().runState.simTime, 1.0f);
}

TEST_F(RunTest, FastRunIgnoresKeysAndRestoresChecks) {
  buildClock();
  testHost.keys = {keyEsc};
  startRun(programEngine(), true, true);
  EXPECT_EQ(programEngine().runState.runError, 0);
  EXPECT_EQ(programEngine().runState.simTime, 1.0f);
  EXPECT_EQ(testHost.keyPolls, 0);
  EXPECT_TRUE(programEngine().runState.runChecks);

  resetSimulationForTest();
  startRun(programEngine(), true, true);  // empty model: preparation fails
  EXPECT_EQ(testHost.errors, std::vector<int>{15});
  EXPECT_TRUE(programEngine().runState.runChecks);
}

TEST_F(RunTest, FastRunRecordsTheBitsOfACheckedRun) {
  // A fast run's steps inside an interval compute only what the next steps
  // need; every recorded point, the states and the random sources must come
  // out as in a checked run, with every method. The model has what a step's
  // end may skip: outputs nobody reads (a gain and a summer of noise, a
  // table), random sources, blocks with memory, a sine and states.
  const auto build = [] {
    const int sine = addBlock(16, {3});
    const int lag = addBlock(3, {1, 0.3f, 0}, sine);
    const int noise = addBlock(22, {0.5f});
    addBlock(24, {}, addBlock(43, {2}, noise), addBlock(21, {-1, 1}));
    const int relay = addBlock(48, {-0.2f, 0.2f, 0}, lag);
    addBlock(9, {1, 0.2f, 0.7f, 0, 0, 0}, addBlock(52, {-2, 0, 2, -1, 0.5f, 1}, relay));
    addBlock(40, {0}, addBlock(23, {}, lag, noise));
  };
  for (const int method : {methodFehlberg, methodKuttaMerson, methodRungeKutta, methodEuler}) {
    std::vector<std::vector<float>> recorded[2];
    std::vector<float> states[2];
    uint64_t generator[2] = {};
    for (const bool fast : {false, true}) {
      resetSimulationForTest();
      build();
      programEngine().simSettings.integrationMethod = uint8_t(method);
      programEngine().simSettings.fixedStep = 0.002f;
      programEngine().simSettings.errorTolerance = 1e-4f;
      programEngine().simSettings.tK = 2;
      programEngine().runState.graphLength = 21;
      startRun(programEngine(), true, fast);
      ASSERT_EQ(programEngine().runState.runError, 0) << "method " << method;
      for (int block = 1; block <= blockCount(programEngine()); ++block) {
        recorded[fast].push_back(series(block));
        ASSERT_EQ(recorded[fast].back().size(), 21u) << "method " << method << " block " << block;
      }
      const float* x = workVector(programEngine(), 0);
      states[fast].assign(x, x + programEngine().preparedModel.stateCount);
      generator[fast] = programEngine().random.state;
    }
    EXPECT_EQ(recorded[1], recorded[0]) << "method " << method;
    EXPECT_EQ(states[1], states[0]) << "method " << method;
    EXPECT_EQ(generator[1], generator[0]) << "method " << method;
  }
}

TEST_F(RunTest, PaddedWorkVectorsKeepTheirStatesApart) {
  // Five states take work vectors of eight, whose padding the vector loops
  // run over: it must stay 0 with every method, and with the fixed-step
  // methods, whose arithmetic is element by element, the five states' blocks
  // must record what they do beside four more lags (nine states, no padding).
  const auto build = [](bool extraLags) {
    resetSimulationForTest();
    const int source = addBlock(16, {3});
    const int lag = addBlock(3, {1, 0.3f, 0}, source);
    addBlock(4, {1, 0.2f, 0.5f, 0, 0}, lag);
    addBlock(8, {1, 0.4f, 0, 0}, source);
    if (extraLags) {
      for (int k = 0; k < 4; ++k) addBlock(3, {1, 0.7f, 0}, source);
    }
  };
  for (const int method : {methodFehlberg, methodKuttaMerson, methodRungeKutta, methodEuler}) {
    std::vector<std::vector<float>> recorded[2];
    for (const bool extraLags : {false, true}) {
      build(extraLags);
      Engine& engine = programEngine();
      engine.simSettings.integrationMethod = uint8_t(method);
      engine.simSettings.fixedStep = 0.01f;
      engine.simSettings.errorTolerance = 1e-4f;
      engine.simSettings.tK = 2;
      engine.runState.graphLength = 21;
      startRun(engine, true, true);
      ASSERT_EQ(engine.runState.runError, 0) << "method " << method;
      for (int block = 1; block <= 4; ++block) recorded[extraLags].push_back(series(block));
      const int n = engine.preparedModel.stateCount, stride = workStride(engine);
      ASSERT_EQ(stride, extraLags ? 9 : 8) << "method " << method;
      for (int k = 0; k < engine.runState.workVectors; ++k) {
        const float* v = workVector(engine, k);
        for (int i = n; i < stride; ++i) {
          EXPECT_EQ(v[i], 0.0f) << "method " << method << " vector " << k << " element " << i;
        }
      }
    }
    if (method == methodRungeKutta || method == methodEuler) {
      EXPECT_EQ(recorded[1], recorded[0]) << "method " << method;
    }
  }
}

TEST_F(RunTest, SmallModelsWorkVectorsLieWithinOnePage) {
  // Lags with the initial states 1, 2, ...: the work vectors start on a cache
  // line and, where they fit in a page, lie within one, also after a continued
  // run that needs more of them, which keeps the states it had.
  for (const int lags : {1, 9, 10, 40, 150}) {
    for (const auto& [first, then] : {std::pair{methodEuler, methodFehlberg},
                                     std::pair{methodRungeKutta, methodKuttaMerson}}) {
      resetSimulationForTest();
      const int source = addBlock(13, {0});
      for (int k = 1; k <= lags; ++k) addBlock(3, {1, 1, float(k)}, source);
      Engine& engine = programEngine();
      engine.simSettings.tK = 0;
      for (const int method : {first, then}) {
        engine.simSettings.integrationMethod = uint8_t(method);
        startRun(engine, method == first, true);
        const float* x = workVector(engine, 0);
        const uintptr_t start = reinterpret_cast<uintptr_t>(x);
        const std::size_t bytes = std::size_t(engine.runState.workVectors) * workStride(engine) * 4;
        EXPECT_EQ(start % 64, 0u) << lags << " lags, method " << method;
        if (bytes <= 4096) {
          EXPECT_EQ(start / 4096, (start + bytes - 1) / 4096) << lags << " lags, method " << method;
        }
        for (int k = 0; k < lags; ++k) ASSERT_EQ(x[k], float(k + 1)) << "method " << method;
      }
    }
  }
}

TEST_F(RunTest, FastContinueAfterEscapeRunsToTheEnd) {
  buildClock();
  testHost.keys = {keyEsc};
  testHost.keysAfterChecks = 5;
  startRun(programEngine(), true, false);
  ASSERT_EQ(programEngine().runState.runError, -1);
  startRun(programEngine(), false, true);  // never checks, so the old ESC must not linger
  EXPECT_EQ(programEngine().runState.runError, 0);
  EXPECT_EQ(programEngine().runState.simTime, 1.0f);
}

TEST_F(RunTest, EditedValueOfShortArrayCountsInNextRun) {
  const int level = addBlock(47, {2}, addBlock(13, {1}));  // Y2 missing: read as 0
  startRun(programEngine(), true, false);
  EXPECT_EQ(outputOf(level), 2);
  programEngine().modelStore.blocks[level - 1].params[0] =
      3;  // a value change keeps the prepared data
  startRun(programEngine(), true, false);
  EXPECT_EQ(outputOf(level), 3);
  programEngine().modelStore.blocks[0].params[0] = -1;
  startRun(programEngine(), true, false);
  EXPECT_EQ(outputOf(level), 0);
}

TEST_F(RunTest, GraphLengthBelowTwoGivesOneInterval) {
  buildClock();
  programEngine().runState.graphLength = 1;
  startRun(programEngine(), true, false);
  EXPECT_EQ(programEngine().runState.recordInterval, 1.0f);
  EXPECT_EQ(series(1), (std::vector<float>{0, 1}));
}

TEST_F(RunTest, ContinuedRunKeepsLengthOfItsStore) {
  buildClock();
  startRun(programEngine(), true, false);
  programEngine().runState.graphLength = 10;
  startRun(programEngine(), false, false);
  EXPECT_EQ(programEngine().runState.resultStore.graphLength, 100);
  EXPECT_EQ(series(1).size(), 100u);
  EXPECT_EQ(programEngine().runState.simTime, 2.0f);
}

TEST_F(RunTest, BackwardRunStepsDownInTime) {
  buildClock();
  programEngine().simSettings.integrationMethod = methodRungeKutta;
  programEngine().simSettings.t0 = 2;
  programEngine().simSettings.tK = 0;
  startRun(programEngine(), true, false);
  EXPECT_LT(programEngine().simSettings.fixedStep, 0);
  EXPECT_EQ(programEngine().runState.simTime, 0.0f);
  const std::vector<float> time = series(1);
  ASSERT_EQ(time.size(), 100u);
  EXPECT_EQ(time.front(), 2.0f);
  EXPECT_EQ(time.back(), 0.0f);
  EXPECT_NEAR(series(3).back(), -2.0, 1e-5);  // the ramp runs back from 0
}

TEST_F(RunTest, RunOfZeroLengthKeepsFixedStep) {
  buildClock();
  programEngine().simSettings.integrationMethod = methodRungeKutta;
  programEngine().simSettings.tK = 0;
  startRun(programEngine(), true, false);
  EXPECT_EQ(programEngine().runState.simTime, 0.0f);
  EXPECT_EQ(programEngine().simSettings.fixedStep, 0.01f);
  programEngine().simSettings.tK = 1;
  startRun(programEngine(), true, false);
  EXPECT_EQ(programEngine().runState.runError, 0);
  EXPECT_EQ(programEngine().runState.simTime, 1.0f);
}

TEST_F(RunTest, StartSetsStatesMemoriesAndWindows) {
  const int source = addBlock(13, {1});
  const int link = addBlock(4, {1, 1, 0.5f, 3, 4}, source);
  const int tf = addBlock(1, {0, 1, 1, 1, 2, 3, 9, 5, 6}, source);  // na 2: Y0 9 unused
  const int minimum = addBlock(40, {-7}, source);
  const int maximum = addBlock(41, {7}, source);
  programEngine().modelStore.resultBlock[0] = 9;
  programEngine().modelStore.resultBlock[1] = -2;
  ASSERT_TRUE(prepareModel(programEngine()));
  ASSERT_TRUE(initRun(programEngine(), true));
  const StateBlockEntry& linkStates = programEngine().preparedModel.stateBlockList[0];
  const StateBlockEntry& tfStates = programEngine().preparedModel.stateBlockList[1];
  ASSERT_EQ(linkStates.block, link);
  ASSERT_EQ(tfStates.block, tf);
  EXPECT_EQ(stateAt(linkStates.firstState), 3);
  EXPECT_EQ(stateAt(linkStates.firstState + 1), 4);
  EXPECT_EQ(stateAt(tfStates.firstState), 5);
  EXPECT_EQ(stateAt(tfStates.firstState + 1), 6);
  EXPECT_EQ(outputOf(minimum), 1);  // memories start from the extremes
  EXPECT_EQ(outputOf(maximum), 1);
  EXPECT_EQ(programEngine().modelStore.resultBlock[0], 0);   // beyond the blocks: no block
  EXPECT_EQ(programEngine().modelStore.resultBlock[1], -2);  // switched off: stays off
}

TEST_F(RunTest, MethodChangedBeforeContinueStillFinishes) {
  buildClock();
  programEngine().simSettings.integrationMethod = methodRungeKutta;
  testHost.keys = {keyEsc};
  testHost.keysAfterChecks = 10;
  startRun(programEngine(), true, false);
  ASSERT_EQ(programEngine().runState.runError, -1);
  programEngine().simSettings.integrationMethod = methodFehlberg;  // needs more work vectors
  startRun(programEngine(), false, false);
  EXPECT_EQ(programEngine().runState.runError, 0);
  EXPECT_EQ(programEngine().runState.simTime, 1.0f);
  EXPECT_NEAR(outputOf(3), 1.0, 1e-5);
}

TEST_F(RunTest, RandomModelsOfEveryTypeRunToTheEndOrStop) {
  // Every type with random parameters, short arrays included, random inputs:
  // whatever the numbers do, a run ends, and ends inside its buffers.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> plain(-3, 3), chance(0, 1);
  const float extremes[] = {1e30f, -1e30f, NAN, INFINITY, 0, 1e-30f};
  auto value = [&](std::mt19937& r) {
    return chance(r) < 0.9f ? plain(r) : extremes[std::uniform_int_distribution<int>(0, 5)(r)];
  };
  std::uniform_int_distribution<int> typePick(1, 52), sizePick(0, 7), methodPick(1, 4);
  int finished = 0;
  for (int trial = 0; trial < 3000; ++trial) {
    resetSimulationForTest();
    testHost.recordCheckTimes = false;
    const int count = 2 + trial % 12;
    for (int n = 1; n <= count; ++n) {
      const int type = typePick(rng);
      std::vector<float> params(sizePick(rng));
      for (float& p : params) p = value(rng);
      if (type == 1 && !params.empty() && chance(rng) < 0.8f) params[0] = float(sizePick(rng) % 3);
      const int in1 = std::uniform_int_distribution<int>(1, count)(rng);
      const int in2 = std::uniform_int_distribution<int>(1, count)(rng);
      addBlock(type, params, isSourceType(type) ? 0 : in1, isTwoInputType(type) ? in2 : 0);
    }
    programEngine().simSettings.integrationMethod = static_cast<uint8_t>(methodPick(rng));
    programEngine().runState.graphLength = 10;
    testHost.keys.assign(3, keyEnter);  // for the blinking block after an overflow
    testHost.keysAfterChecks = 1 << 30;
    startRun(programEngine(), true, trial % 2 == 0);
    if (!programEngine().preparedModel.modelPrepared) continue;
    EXPECT_TRUE(programEngine().runState.simTime == programEngine().simSettings.tK ||
                programEngine().runState.runError != 0 || !testHost.errors.empty())
        << "trial " << trial;
    EXPECT_LE(programEngine().runState.pointCount, 11) << "trial " << trial;
    ++finished;
  }
  EXPECT_GT(finished, 500);
}

TEST_F(RunTest, CompressKeepsEvenPointsAndDoublesInterval) {
  buildClock();
  startRun(programEngine(), true, false);
  const std::vector<float> before = series(1);
  programEngine().runState.graphsCompressed = false;
  compressGraphs(programEngine());
  EXPECT_EQ(programEngine().runState.pointCount, 50);
  EXPECT_EQ(programEngine().runState.recordInterval, 2.0f / 99);
  EXPECT_TRUE(programEngine().runState.graphsCompressed);
  const std::vector<float> after = series(1);
  ASSERT_EQ(after.size(), 50u);
  for (int j = 0; j < 50; ++j) EXPECT_EQ(after[j], before[2 * j]);
}

}  // namespace
}  // namespace trox

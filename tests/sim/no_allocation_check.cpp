// The hot loops allocate nothing: the global operator new is replaced by one
// that counts (counting_new.cpp), and whole intervals of every method and a
// recorded run are watched. A binary of its own, so that no other test runs
// with the counter.
#include <gtest/gtest.h>

#include "counting_new.h"
#include "model/engine_host.h"
#include "model/model_store.h"
#include "session/program_engine.h"
#include "sim/integrate.h"
#include "sim/prepare.h"
#include "sim/run.h"
#include "sim/settings.h"
#include "sim_test_support.h"

namespace trox {
namespace {

// A model that touches most kinds of block: states, memory, noise, tables, loops.
void buildBusyModel() {
  const int step = addBlock(13, {1});
  const int noise = addBlock(22, {0, 1});
  const int sum = addBlock(24, {}, step, 0);
  const int lag = addBlock(3, {2, 0.5f, 0}, sum);
  const int osc = addBlock(4, {1, 0.3f, 0.2f, 0, 0}, lag);
  const int tf = addBlock(1, {1, 1, 1, 2, 1, 3, 2, 0, 0, 0}, osc);
  programEngine().modelStore.blocks[sum - 1].input2 =
      static_cast<int16_t>(addBlock(43, {-0.5f}, tf));
  addBlock(40, {1e38f}, noise);
  addBlock(48, {-0.5f, 0.5f, 0}, osc);
  addBlock(52, {0, 1, 2, 0, 1, 0}, lag);
  addBlock(17, {6.283185f});
  addBlock(22, {1, 1});
  for (int k = 0; k < 6; ++k) addBlock(22, {0.5f * float(k), 1});  // a run drawn in a batch
}

TEST(HotLoops, AllocateNothingOverManySteps) {
  for (int method = 1; method <= 4; ++method) {
    EngineHost quietHost;  // the recording test host would allocate
    startProgramEngine(quietHost);
    buildBusyModel();
    programEngine().simSettings.integrationMethod = static_cast<uint8_t>(method);
    programEngine().simSettings.fixedStep = 0.001f;
    programEngine().simSettings.errorTolerance = 1e-4f;
    programEngine().simSettings.tK = 5;
    ASSERT_TRUE(prepareModel(programEngine()));
    ASSERT_TRUE(initRun(programEngine(), true));
    const long before = allocationCount.load();
    runSimulation(programEngine());
    EXPECT_EQ(allocationCount.load() - before, 0) << "method " << method;
    EXPECT_EQ(programEngine().runState.runError, 0) << "method " << method;
    EXPECT_EQ(programEngine().runState.simTime, 5.0f) << "method " << method;
    EXPECT_EQ(programEngine().runState.pointCount, 100) << "method " << method;
  }
}

}  // namespace
}  // namespace trox

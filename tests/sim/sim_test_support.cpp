// The scripted host and the model builders of the simulation tests.
#include "sim_test_support.h"

#include <cmath>

#include "model/engine_host.h"
#include "model/model_store.h"
#include "sim/evaluate.h"
#include "sim/integrate.h"
#include "sim/prepare.h"
#include "sim/random.h"
#include "sim/run.h"
#include "sim/run_view.h"
#include "sim/settings.h"

namespace trox {

// The hooks below are plain functions without state of their own, so their script and their
// records both live in this one global.
TestHost testHost;

namespace {

void recordError(int code) { testHost.errors.push_back(code); }
void recordShownBlock(int block) { testHost.shownBlocks.push_back(block); }
// The poll is counted before the comparison: with keysAfterChecks = 3, polls 1 to 3 report no key
// and poll 4 is the first that can.
bool scriptedKeyWaiting() {
  ++testHost.keyPolls;
  if (testHost.recordCheckTimes) testHost.checkTimes.push_back(runState.simTime);
  return testHost.keyPolls > testHost.keysAfterChecks && !testHost.keys.empty();
}
KeyCode scriptedReadKey() {
  if (testHost.keys.empty()) return keyOther;
  const KeyCode key = testHost.keys.front();
  testHost.keys.pop_front();
  return key;
}
void recordInfoBox(int first, int) { testHost.infoBoxes.push_back(first); }
// The last reading repeats: {5, 9} gives 5, 9, 9. The empty case must return first, as size() - 1
// would wrap round.
int32_t scriptedClock() {
  if (testHost.clockReadings.empty()) return 0;
  const size_t k = std::min(testHost.clockIndex, testHost.clockReadings.size() - 1);
  ++testHost.clockIndex;
  return testHost.clockReadings[k];
}
uint32_t scriptedFreeBytes() { return testHost.freeBytes; }

}  // namespace

// resetEngineHost has to run before the hooks are assigned. Tests fill in testHost after this
// call, since it also wipes the script.
void resetSimulationForTest() {
  resetModel();
  resetPreparedModel();
  resetRunState();
  resetSimSettings();
  resetRunView();
  resetNoiseMemory();
  resetRandom();
  resetEngineHost();
  testHost = TestHost{};
  engineHost.reportError = recordError;
  engineHost.showBlock = recordShownBlock;
  engineHost.keyWaiting = scriptedKeyWaiting;
  engineHost.readKeyCode = scriptedReadKey;
  engineHost.infoBox = recordInfoBox;
  engineHost.clockHundredths = scriptedClock;
  engineHost.largestFreeBlock = scriptedFreeBytes;
}

int addBlock(int type, const std::vector<float>& params, int input1, int input2) {
  BlockNode node;
  node.type = static_cast<int16_t>(type);
  node.input1 = static_cast<int16_t>(input1);
  node.input2 = static_cast<int16_t>(input2);
  node.params = params;
  appendBlock(node);
  return blockCount();
}

int addBlock(int type, std::initializer_list<float> params, int input1, int input2) {
  return addBlock(type, std::vector<float>(params), input1, input2);
}

bool prepareForIntegration() { return prepareModel() && initRun(false); }

// For p = 3 two blocks of type 25 are chained, giving time * time and then that times time; p = 1
// feeds time straight in.
int buildPowerIntegral(int p) {
  int signal;
  if (p == 0) {
    signal = addBlock(13, {1});
  } else {
    const int time = addBlock(20, {});
    signal = time;
    for (int k = 2; k <= p; ++k) signal = addBlock(25, {}, signal, time);
  }
  return addBlock(2, {1, 1}, signal);
}

int buildDecay() {
  const int zero = addBlock(13, {0});
  return addBlock(3, {1, 1, 1}, zero);
}

float integrateInSteps(int method, int steps, float tEnd) {
  simSettings.integrationMethod = static_cast<uint8_t>(method);
  simSettings.t0 = 0;
  simSettings.tK = tEnd;
  simSettings.fixedStep = tEnd / steps;
  simSettings.errorTolerance = 1e30f;
  // NAN fails every ordered comparison, so a failed setup cannot pass for a result.
  if (!prepareForIntegration()) return NAN;
  if (method == 3 || method == 4) {
    integrate(tEnd);
  } else {
    // Each target is computed from k in double instead of being summed, so rounding does not build
    // up over the steps.
    for (int k = 1; k <= steps; ++k) integrate(static_cast<float>(double(tEnd) * k / steps));
  }
  return stateAt(1);
}

// Errors of 1.6e-3 and 1e-4 have the ratio 16, hence order 4. The reset in each round is needed
// because build appends its blocks to the current model.
double observedOrder(int method, const std::function<int()>& build, int steps, float tEnd,
                     double exact) {
  double errors[2];
  for (int k = 0; k < 2; ++k) {
    resetSimulationForTest();
    build();
    errors[k] = std::fabs(integrateInSteps(method, steps << k, tEnd) - exact);
  }
  return std::log2(errors[0] / errors[1]);
}

float stateAt(int index) { return workVector(0)[index - 1]; }

float outputOf(int block) { return runState.blockOutputs[block]; }

}  // namespace trox

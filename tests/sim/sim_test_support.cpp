// The scripted host and the model builders of the simulation tests.
#include "sim_test_support.h"

#include "model/engine_host.h"
#include "model/model_store.h"
#include "sim/evaluate.h"
#include "sim/prepare.h"
#include "sim/random.h"
#include "sim/run.h"
#include "sim/run_view.h"
#include "sim/settings.h"

namespace trox {

TestHost testHost;

namespace {

void recordError(int code) { testHost.errors.push_back(code); }
void recordShownBlock(int block) { testHost.shownBlocks.push_back(block); }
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
int32_t scriptedClock() {
  if (testHost.clockReadings.empty()) return 0;
  const size_t k = std::min(testHost.clockIndex, testHost.clockReadings.size() - 1);
  ++testHost.clockIndex;
  return testHost.clockReadings[k];
}
uint32_t scriptedFreeBytes() { return testHost.freeBytes; }

}  // namespace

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

float stateAt(int index) { return workVector(0)[index - 1]; }

float outputOf(int block) { return runState.blockOutputs[block]; }

}  // namespace trox

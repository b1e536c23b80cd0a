// The scripted host and the model builders of the simulation tests.
#include "sim_test_support.h"

#include <algorithm>
#include <cmath>

#include "model/engine_host.h"
#include "model/model_store.h"
#include "session/program_engine.h"
#include "sim/evaluate.h"
#include "sim/integrate.h"
#include "sim/prepare.h"
#include "sim/random.h"
#include "sim/run.h"
#include "sim/settings.h"

namespace trox {

// The hooks below are plain functions without state of their own, so their script and their
// records both live in this one global.
TestHost testHost;

void TestHost::clear() {
  errors.clear();
  shownBlocks.clear();
  infoBoxes.clear();
  keys.clear();
  keysAfterChecks = 0;
  keyPolls = 0;
  checkTimes.clear();
  recordCheckTimes = true;
  clockReadings.clear();
  clockIndex = 0;
  freeBytes = UINT32_MAX;
  view = ViewLog{};
}

KeyCode TestHost::nextKey() {
  if (keys.empty()) return keyOther;
  const KeyCode key = keys.front();
  keys.pop_front();
  return key;
}

bool TestHost::stopRequested() {
  ++keyPolls;
  if (recordCheckTimes) checkTimes.push_back(programEngine().runState.simTime);
  if (keyPolls <= keysAfterChecks || keys.empty()) return false;
  KeyCode key = nextKey();
  if (key == keyF1) {
    infoBoxes.push_back(940);
    key = nextKey();
  }
  return key == keyEsc;
}

int32_t TestHost::clockHundredths() {
  if (clockReadings.empty()) return 0;
  const size_t k = std::min(clockIndex, clockReadings.size() - 1);
  ++clockIndex;
  return clockReadings[k];
}

void resetSimulationForTest() {
  testHost.clear();
  startProgramEngine(testHost);
}

int addBlock(int type, const std::vector<float>& params, int input1, int input2) {
  BlockNode node;
  node.type = static_cast<int16_t>(type);
  node.input1 = static_cast<int16_t>(input1);
  node.input2 = static_cast<int16_t>(input2);
  node.params = params;
  appendBlock(programEngine(), node);
  return blockCount(programEngine());
}

int addBlock(int type, std::initializer_list<float> params, int input1, int input2) {
  return addBlock(type, std::vector<float>(params), input1, input2);
}

bool prepareForIntegration() {
  return prepareModel(programEngine()) && initRun(programEngine(), false);
}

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
  programEngine().simSettings.integrationMethod = static_cast<uint8_t>(method);
  programEngine().simSettings.t0 = 0;
  programEngine().simSettings.tK = tEnd;
  programEngine().simSettings.fixedStep = tEnd / steps;
  programEngine().simSettings.errorTolerance = 1e30f;
  if (!prepareForIntegration()) return NAN;
  if (method == 3 || method == 4) {
    integrate(programEngine(), tEnd);
  } else {
    for (int k = 1; k <= steps; ++k)
      integrate(programEngine(), static_cast<float>(double(tEnd) * k / steps));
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

float stateAt(int index) { return workVector(programEngine(), 0)[index - 1]; }

float outputOf(int block) { return programEngine().runState.blockOutputs[block]; }

}  // namespace trox

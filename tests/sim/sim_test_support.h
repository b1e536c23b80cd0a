// Fixtures of the simulation tests: models built in code and a scripted host
// that records what the engine tells the user.
#pragma once

#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "model/engine_host.h"
#include "model/key_code.h"

namespace trox {

// What a run showed through its view.
struct ViewLog {
  std::vector<std::string> calls;
  std::vector<int32_t> timeBoxTimes;  // elapsed hundredths of every time box
  int redraws = 0;
  int offers = 0;
  int offeredSeries = 0, offeredBlocks = 0;
  bool acceptDiskMode = false;
  float endTime = 0;
};

class TestHost : public EngineHost {
 public:
  std::vector<int> errors;        // reportError codes in order
  std::vector<int> shownBlocks;   // showBlock calls
  std::vector<int> infoBoxes;     // first records of infoBox calls
  std::deque<KeyCode> keys;       // keys the keyboard will deliver
  int keysAfterChecks = 0;        // keys become visible after this many key polls
  int keyPolls = 0;               // keyWaiting calls (one per run check)
  std::vector<float> checkTimes;  // simTime at every key poll
  bool recordCheckTimes = true;
  std::vector<int32_t> clockReadings;  // successive clock values; the last repeats
  size_t clockIndex = 0;
  uint32_t freeBytes = UINT32_MAX;
  ViewLog view;

  // Empties the record and the script.
  void clear();

  void reportError(int code) override { errors.push_back(code); }
  void showBlock(int block) override { shownBlocks.push_back(block); }
  void takeKey() override { nextKey(); }
  // The keys of the script as the program reads them: F1 shows the run's help first.
  bool stopRequested() override;
  int32_t clockHundredths() override;
  uint32_t largestFreeBlock() override { return freeBytes; }

  void showRunLabel(bool, bool, bool inverted) override {
    view.calls.push_back(inverted ? "label on" : "label off");
  }
  void showStopHint(bool shown) override { view.calls.push_back(shown ? "hint on" : "hint off"); }
  void showEndTime(float tK) override { view.endTime = tK; }
  void drawEmptyWindows() override { view.calls.push_back("empty windows"); }
  void redrawWindows(bool) override { ++view.redraws; }
  void openTimeBox(int32_t elapsedHundredths) override {
    view.timeBoxTimes.push_back(elapsedHundredths);
    view.calls.push_back("time box");
  }
  void closeTimeBox() override { view.calls.push_back("time box closed"); }
  bool offerDiskMode(int fittingSeries, int blockCount) override {
    ++view.offers;
    view.offeredSeries = fittingSeries;
    view.offeredBlocks = blockCount;
    return view.acceptDiskMode;
  }

 private:
  KeyCode nextKey();
};

extern TestHost testHost;

// Makes the program's engine anew with testHost, its record and script emptied.
void resetSimulationForTest();

// Appends a block and returns its number.
int addBlock(int type, std::initializer_list<float> params, int input1 = 0, int input2 = 0);
int addBlock(int type, const std::vector<float>& params, int input1 = 0, int input2 = 0);

// Prepares the model and sets up a run without recording (as optimisation
// does); false when either fails.
bool prepareForIntegration();

// A model whose integrator, the block returned, starts at 1 and integrates t^p.
int buildPowerIntegral(int p);
// A first-order lag x' = -x from x(0) = 1 (the block returned).
int buildDecay();

// Integrates the prepared model from 0 to tEnd in `steps` equal steps of the
// method; the adaptive methods get a tolerance so loose that every step is
// taken as it comes, one call of integrate per step. Returns state 1.
float integrateInSteps(int method, int steps, float tEnd);

// Observed order of a method on the model built by `build`: log2 of the ratio
// of the errors of `steps` and 2 * `steps` steps against the exact value.
double observedOrder(int method, const std::function<int()>& build, int steps, float tEnd,
                     double exact);

// The current state vector element (1-based state index).
float stateAt(int index);
// The current output of block n.
float outputOf(int block);

// A float's bits and the float of given bits, for results compared bit for bit.
inline uint32_t bitsOf(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

inline float floatOfBits(uint32_t bits) {
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace trox

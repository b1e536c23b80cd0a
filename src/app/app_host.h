// The program's engine host: the engine's reports reach the screens through it. Made once at
// start-up; also the close handler that keeps an unsaved model when the window is closed.
#pragma once

#include <string>
#include <vector>

#include "model/engine_host.h"

namespace trox {

// The screens' side of every engine call: error boxes, blinking blocks, the run check's keys,
// the result screen's view of a run and its disk store, the optimisation progress panel.
class ProgramHost : public EngineHost {
 public:
  void reportError(int code) override;
  void showBlock(int block) override;
  void takeKey() override;
  bool stopRequested() override;
  int32_t clockHundredths() override;
  uint32_t largestFreeBlock() override;
  [[noreturn]] void internalError(int code, int number) override;

  void showRunLabel(bool fresh, bool fast, bool inverted) override;
  void showStopHint(bool shown) override;
  void showStartTime(float t0) override;
  void showEndTime(float tK) override;
  void showSimTime(float t) override;
  void drawEmptyWindows() override;
  void redrawWindows(bool compressed) override;
  void openTimeBox(int32_t elapsedHundredths) override;
  void closeTimeBox() override;
  bool offerDiskMode(int fittingSeries, int blockCount) override;
  void writeDiskPoint(int point, const float* outputs, int seriesCount) override;
  void halveDiskPoints(int keptPoints) override;

  void chooseGoalBlock() override;
  void editParamTable() override;
  void optimisationStarted() override;
  void evaluationTime(int32_t startHundredths, int32_t endHundredths) override;
  void evaluationDone(int32_t evaluations, float f, float bestValue) override;
  void optimisationEnded() override;
  void optimisationSummary(int32_t evaluations, int32_t improvements, float bestValue) override;

  void blockDeleted(int n) override;
};

// The program's one host.
ProgramHost& programHost();

constexpr const char* recoveryFileName = "TROX-RECOVERY.TRX";

// Where the close handler tries to write the recovery file, in this order and each once: the
// current folder, the user's home folder ($HOME), the temporary folder.
std::vector<std::string> recoveryFolders();
// The recovery file in a folder.
std::string recoveryFilePath(const std::string& folder);
// Close handler: an unsaved model with blocks is written to the recovery file of the first
// folder where that works, the console says where, and the program ends. When it can be
// written nowhere the window stays open: a notice says so and the handler returns.
void closeWithRecovery();

}  // namespace trox

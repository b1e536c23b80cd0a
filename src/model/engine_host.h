// The engine's one way to reach its host: the program's screens, the batch tool or a test. Every
// call has a quiet default, so a host overrides only what it shows; the base class itself is the
// quiet host.
#pragma once

#include <cstdint>

namespace trox {

class EngineHost {
 public:
  virtual ~EngineHost() = default;

  // The user.
  virtual void reportError(int /*code*/) {}  // error box, or the signal tones 0 and -1
  virtual void showBlock(int /*block*/) {}   // blink the block until a key; the key stays waiting
  virtual void takeKey() {}                  // read the key that ended showBlock
  virtual bool stopRequested() { return false; }   // once per step of a checked run: ESC pressed
  virtual int32_t clockHundredths() { return 0; }  // time of day since midnight
  virtual uint32_t largestFreeBlock() { return UINT32_MAX; }  // bytes of the largest free block
  // An inconsistency inside the engine: report and end the program. Never returns.
  [[noreturn]] virtual void internalError(int code, int number);

  // The view of a recording run (result screen).
  virtual void showRunLabel(bool /*fresh*/, bool /*fast*/, bool /*inverted*/) {}
  virtual void showStopHint(bool /*shown*/) {}
  virtual void showStartTime(float /*t0*/) {}
  virtual void showEndTime(float /*tK*/) {}
  virtual void showSimTime(float /*t*/) {}
  virtual void drawEmptyWindows() {}
  // After a recorded point; compressed: the points were halved since the windows were drawn.
  virtual void redrawWindows(bool /*compressed*/) {}
  // The elapsed-time box of a finished run: open it, then wait for a key and close it.
  virtual void openTimeBox(int32_t /*elapsedHundredths*/) {}
  virtual void closeTimeBox() {}
  // The disk-mode offer: true when accepted and the result file was created.
  virtual bool offerDiskMode(int /*fittingSeries*/, int /*blockCount*/) { return false; }
  // The file-backed result store of disk mode.
  virtual void writeDiskPoint(int /*point*/, const float* /*outputs*/, int /*seriesCount*/) {}
  virtual void halveDiskPoints(int /*keptPoints*/) {}

  // The progress of an optimisation run (optimisation screen, batch tool).
  virtual void chooseGoalBlock() {}  // after error 39: no goal block
  virtual void editParamTable() {}   // after error 40: no parameters
  virtual void optimisationStarted() {}
  virtual void evaluationTime(int32_t /*startHundredths*/, int32_t /*endHundredths*/) {}
  virtual void evaluationDone(int32_t /*evaluations*/, float /*f*/, float /*bestValue*/) {}
  virtual void optimisationEnded() {}
  virtual void optimisationSummary(int32_t /*evaluations*/, int32_t /*improvements*/,
                                   float /*bestValue*/) {}

  // Block numbers moved: block n was deleted, numbers above it dropped by one.
  virtual void blockDeleted(int /*n*/) {}
};

}  // namespace trox

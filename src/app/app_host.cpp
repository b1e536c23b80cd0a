// The app's side of the engine host and of the window's close button.
#include "app/app_host.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "editor/diagram.h"
#include "model/model_file.h"
#include "model/model_store.h"
#include "opt/screen/opt_screen.h"
#include "opt/screen/param_table.h"
#include "opt/screen/progress_panel.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/platform_main.h"
#include "results/disk_store.h"
#include "results/result_windows.h"
#include "results/results_state.h"
#include "results/run_view.h"
#include "sim/screen/settings_panel.h"
#include "session/program_engine.h"
#include "ui/error_report.h"
#include "ui/glyph_text.h"
#include "ui/info_box.h"
#include "ui/key_reader.h"

namespace trox {
namespace {

constexpr const char* recoveryFileName = "TROX-RECOVERY.TRX";

}  // namespace

void ProgramHost::reportError(int code) { trox::reportError(code); }

void ProgramHost::showBlock(int block) { trox::showBlock(block, 2); }

void ProgramHost::takeKey() { readKeyCode(); }

// ESC stops the run; F1 shows the run's help first and the key after it decides.
bool ProgramHost::stopRequested() {
  if (!keyPressed()) return false;
  KeyCode key = readKeyCode();
  if (key == keyF1) {
    infoBox(0, 0, 940, 6);
    key = readKeyCode();
  }
  return key == keyEsc;
}

int32_t ProgramHost::clockHundredths() { return int32_t(timeHundredths()); }

uint32_t ProgramHost::largestFreeBlock() { return trox::largestFreeBlock(); }

void ProgramHost::internalError(int code, int number) {
  trox::reportError(code);
  showNumberInCorner(int16_t(number));
  endProgram(1);
}

void ProgramHost::showRunLabel(bool fresh, bool, bool inverted) { viewRunLabel(fresh, inverted); }
void ProgramHost::showStopHint(bool shown) { viewStopHint(shown); }
void ProgramHost::showStartTime(float t0) { showTimeField(t0); }
void ProgramHost::showEndTime(float tK) { showEndTimeField(tK); }
void ProgramHost::showSimTime(float t) { showTimeField(t); }
void ProgramHost::drawEmptyWindows() { viewEmptyWindows(); }
void ProgramHost::redrawWindows(bool compressed) { plotBothWindows(compressed); }
void ProgramHost::openTimeBox(int32_t elapsedHundredths) { viewOpenTimeBox(elapsedHundredths); }
void ProgramHost::closeTimeBox() { viewCloseTimeBox(); }
bool ProgramHost::offerDiskMode(int fittingSeries, int blockCount) {
  return viewOfferDiskMode(fittingSeries, blockCount);
}
void ProgramHost::writeDiskPoint(int point, const float* outputs, int seriesCount) {
  trox::writeDiskPoint(point, outputs, seriesCount);
}
void ProgramHost::halveDiskPoints(int keptPoints) { trox::halveDiskPoints(keptPoints); }

void ProgramHost::chooseGoalBlock() { goalBlockChoice(); }
void ProgramHost::editParamTable() { parameterTable(); }
void ProgramHost::optimisationStarted() { showProgressStart(); }
void ProgramHost::evaluationTime(int32_t startHundredths, int32_t endHundredths) {
  showEvaluationTime(startHundredths, endHundredths);
}
void ProgramHost::evaluationDone(int32_t evaluations, float f, float bestValue) {
  showEvaluation(evaluations, f, bestValue);
}
void ProgramHost::optimisationEnded() { showProgressEnd(); }
void ProgramHost::optimisationSummary(int32_t evaluations, int32_t improvements, float bestValue) {
  showSummary(evaluations, improvements, bestValue);
}

void ProgramHost::blockDeleted(int n) {
  renumberResultScreens(n);
  renumberOptimisationScreen(n);
}

ProgramHost& programHost() {
  static ProgramHost host;
  return host;
}

void wireModelFiles() {
  modelFileOps.pathKind = [](const char* name) {
    const FileKind kind = fileKind(name);
    return kind == FileKind::none      ? PathKind::none
           : kind == FileKind::regular ? PathKind::regularFile
                                       : PathKind::other;
  };
  modelFileOps.removeFile = [](const char* name) { return removeFile(name) ? 0 : -1; };
  modelFileOps.renameFile = [](const char* from, const char* to) {
    return renameFile(from, to) ? 0 : -1;
  };
  modelFileOps.openFile = [](const char* name, const char* mode) { return openFile(name, mode); };
  modelFileOps.sameFile = [](const char* a, const char* b) { return sameFile(a, b); };
}

std::string recoveryFilePath() {
  std::error_code error;
  std::filesystem::path dir = std::filesystem::current_path(error);
  if (error) return recoveryFileName;
  return (dir / recoveryFileName).string();
}

void closeWithRecovery() {
  if (!programEngine().modelStore.modelSaved && blockCount(programEngine()) > 0 &&
      modelFitsFile(programEngine())) {
    std::vector<uint8_t> image = encodeModel(programEngine());
    std::string path = recoveryFilePath();
    RecordFile file;
    // By its name: the host's path of the folder is no name of the program's file layer.
    bool written = openRecordFile(file, recoveryFileName, 1, FileMode::create) &&
                   writeBytes(file, image.data(), uint32_t(image.size()));
    if (isOpen(file)) written = closeRecordFile(file) && written;
    std::fprintf(stderr,
                 written ? "TROX: the unsaved model was written to %s\n"
                         : "TROX: the unsaved model could not be written to %s\n",
                 path.c_str());
  }
  endProgram(0);
}

}  // namespace trox

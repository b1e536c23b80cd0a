// The app's side of the engine host and of the window's close button.
#include "app/app_host.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "app/close_notice.h"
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
#include "session/model_disk.h"
#include "session/program_engine.h"
#include "sim/screen/settings_panel.h"
#include "ui/error_report.h"
#include "ui/glyph_text.h"
#include "ui/info_box.h"
#include "ui/key_reader.h"

namespace trox {
namespace {}  // namespace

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

std::vector<std::string> recoveryFolders() {
  std::vector<std::string> folders;
  const auto add = [&folders](const std::filesystem::path& folder) {
    if (folder.empty()) return;
    const std::string name = folder.string();
    for (const std::string& known : folders)
      if (known == name) return;
    folders.push_back(name);
  };
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  add(error ? std::filesystem::path(".") : current);
  if (const char* home = std::getenv("HOME"); home != nullptr) add(home);
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  if (!error) add(temporary);
  return folders;
}

std::string recoveryFilePath(const std::string& folder) {
  return (std::filesystem::path(folder) / recoveryFileName).string();
}

namespace {

// The recovery file of a folder as the program names files: the current folder by the bare
// name, another by its path taken back into the program's CP866 names.
std::string recoveryFileOfProgram(const std::string& folder, bool current) {
  return current ? std::string(recoveryFileName) : programFileName(recoveryFilePath(folder));
}

}  // namespace

void closeWithRecovery() {
  Engine& engine = programEngine();
  if (engine.modelStore.modelSaved || blockCount(engine) == 0) endProgram(0);
  // Written as every Save writes: a temporary file renamed into place, an older recovery
  // file kept as TROX-RECOVERY.BAK, nothing left behind by a failure.
  if (modelFitsFile(engine)) {
    const std::vector<std::string> folders = recoveryFolders();
    for (std::size_t i = 0; i < folders.size(); ++i) {
      const std::string path = recoveryFilePath(folders[i]);
      if (saveModelFile(engine, recoveryFileOfProgram(folders[i], i == 0))) {
        std::fprintf(stderr, "TROX: the unsaved model was written to %s\n", path.c_str());
        endProgram(0);
      }
      std::fprintf(stderr, "TROX: the unsaved model could not be written to %s\n", path.c_str());
    }
  }
  // Nowhere to keep it: the window stays open, so that the user can save it elsewhere.
  showCloseNotice();
}

}  // namespace trox

// The app's side of the engine host and of the window's close button.
#include "app/app_host.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "model/engine_host.h"
#include "model/model_file.h"
#include "model/model_store.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/platform_main.h"
#include "ui/error_report.h"
#include "ui/glyph_text.h"
#include "ui/info_box.h"
#include "ui/key_reader.h"

namespace trox {
namespace {

// Connects the engine's callbacks to the keyboard, clock, info boxes and error reports, and keeps
// an unsaved model when the window closes. wireEngineHost fills the shared engineHost table,
// partly through small adapters that convert types or fix arguments, such as the corner 0, 0 for
// info boxes. closeWithRecovery works apart from that table: it encodes the model, writes the file
// and ends the program with code 0.
bool keyWaiting() { return keyPressed(); }
void infoBoxAtCorner(int firstRecord, int count) { infoBox(0, 0, firstRecord, count); }
int32_t clockHundredths() { return int32_t(timeHundredths()); }
uint32_t freeBlock() { return largestFreeBlock(); }

[[noreturn]] void internalError(int code, int number) {
  reportError(code);
  showNumberInCorner(int16_t(number));
  endProgram(1);
}

}  // namespace

void wireEngineHost() {
  engineHost.reportError = reportError;
  engineHost.keyWaiting = keyWaiting;
  engineHost.readKeyCode = readKeyCode;
  engineHost.infoBox = infoBoxAtCorner;
  engineHost.clockHundredths = clockHundredths;
  engineHost.largestFreeBlock = freeBlock;
  engineHost.internalError = internalError;
}

std::string recoveryFilePath() {
  // With an error_code a failure is reported instead of thrown; the bare name is then used as a
  // relative path.
  std::error_code error;
  std::filesystem::path dir = std::filesystem::current_path(error);
  if (error) return "TROX-RECOVERY.TRX";
  return (dir / "TROX-RECOVERY.TRX").string();
}

void closeWithRecovery() {
  // A saved or empty model, or one that modelFitsFile refuses, gets neither file nor message.
  if (!modelStore.modelSaved && blockCount() > 0 && modelFitsFile()) {
    std::vector<uint8_t> image = encodeModel();
    std::string path = recoveryFilePath();
    RecordFile file;
    bool written = openRecordFile(file, path, 1, FileMode::create) &&
                   writeBytes(file, image.data(), uint32_t(image.size()));
    // The close stands first in the expression so that it also runs after a failed write. A failed
    // close counts as not written.
    if (isOpen(file)) written = closeRecordFile(file) && written;
    std::fprintf(stderr,
                 written ? "TROX: the unsaved model was written to %s\n"
                         : "TROX: the unsaved model could not be written to %s\n",
                 path.c_str());
  }
  endProgram(0);
}

}  // namespace trox

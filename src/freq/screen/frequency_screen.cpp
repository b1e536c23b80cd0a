// The frequency-analysis screen. It takes the lower area of the editor screen for itself and
// gives the diagram the rows above it; every command line is executed by the command language,
// which reports its own errors, and the screen only marks, shows, plots and moves on.
#include "freq/screen/frequency_screen.h"

#include <string>

#include "editor/block_edit.h"
#include "editor/diagram.h"
#include "editor/editor_state.h"
#include "editor/pen.h"
#include "editor/screen_visit.h"
#include "freq/command_language.h"
#include "freq/screen/command_area.h"
#include "freq/screen/freq_screen_state.h"
#include "freq/screen/lfc_plot.h"
#include "freq/screen/plot_command.h"
#include "freq/screen/plot_drawing.h"
#include "freq/screen/tf_display.h"
#include "freq/screen/typed_key.h"
#include "freq/tf_labels.h"
#include "help/help.h"
#include "model/model_store.h"
#include "platform/graphics.h"
#include "results/result_windows.h"
#include "session/program_engine.h"
#include "ui/clear_area.h"
#include "ui/cp866_text.h"
#include "ui/error_report.h"
#include "ui/glyph_text.h"
#include "ui/saved_image.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

constexpr const char* screenMenu =
    "F1-Пoмoщь               F4-Peд                                      ESC-Bыxoд";

// The name tags of the named blocks that are wholly in view.
void drawTfTags() {
  const int count = int(programEngine().tfLabels.labels.size());
  for (int n = 1; n <= count && n <= blockCount(programEngine()); ++n) {
    const TfLabel& label = programEngine().tfLabels.labels[size_t(n - 1)];
    if (label.letter != ' ') labelBlock(n, label.letter, label.digit);
  }
}

void drawScreenMenu() {
  clearArea(0, 0, screenState.maxX, 8);
  drawText(0, 0, cp866(screenMenu));
}

void openScreen() {
  const int16_t maxX = screenState.maxX, maxY = screenState.maxY;
  drawScreenMenu();
  clearArea(0, maxY - 49, maxX, maxY);
  setColor(15);
  rectangle(1, int16_t(maxY - 49), int16_t((maxX + 1) / 4 - 2), maxY);
  startCommandArea();
  drawLfcFrame(plotSmall);
  drawTfTags();
}

void closeScreen(ScreenVisit& visit) {
  releaseTfLabels(programEngine());
  endScreenVisit(visit, true);
}

// Names the blocks again after the model or the view changed; false when none is left.
bool renameBlocks() {
  if (buildTfLabels(programEngine()) == 0) return false;
  drawTfTags();
  return true;
}

void scrollAndRename(int dx, int dy) {
  scrollWindow(dx, dy);
  renameBlocks();
}

// One executed line: what it shows, its error mark, and the row the next line takes.
void executeLine(const std::string& line) {
  const CommandOutcome out = executeCommandLine(programEngine(), line);
  switch (out.kind) {
    case commandPlot:
      plotCommand(out.function);
      break;
    case commandShow:
      showTransferFunction(out.function);
      break;
    case commandError:
      if (out.marked) markCommandError(out.text, out.errorPosition);
      break;
    case commandNone:
      break;
  }
  if (out.nextLine)
    nextCommandRow();
  else
    clearCommandRow();
}

}  // namespace

void frequencyAnalysisScreen() {
  if (pen.penActive) penEnd();
  if (buildTfLabels(programEngine()) == 0) {
    reportError(15);
    return;
  }
  ScreenVisit visit = beginScreenVisit();
  openScreen();
  for (;;) {
    std::string line;
    for (bool entered = false; !entered;) {
      blinkCommandCursor(int(line.size()) + 1);
      const TypedKey key = readTypedKey();
      switch (key.code) {
        case keyF1:
          helpOnTopic(4);
          break;
        case keyF4:
          blockEdit();
          drawScreenMenu();
          if (!renameBlocks()) {
            closeScreen(visit);
            return;
          }
          break;
        case keyHome:
          scrollAndRename(-1, 0);
          break;
        case keyPgUp:
          scrollAndRename(0, -1);
          break;
        case keyEnd:
          scrollAndRename(1, 0);
          break;
        case keyPgDn:
          scrollAndRename(0, 1);
          break;
        case keyEsc:
          closeScreen(visit);
          return;
        case keyBackspace:
          if (!line.empty()) {
            line.pop_back();
            drawCommandLine(line);
          }
          break;
        case keyEnter:
          executeLine(line);
          entered = true;
          break;
        default:
          if (const char c = typedChar(key); c != 0 && appendCommandChar(programEngine(), line, c))
            drawCommandChar(int(line.size()), line.back());
          break;
      }
    }
  }
}

}  // namespace trox

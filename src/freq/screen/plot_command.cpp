// The plot command's loop. The plot is redrawn from its frame whenever the size, the kind or
// the range changes; the screen under a large plot and under a Nyquist plot is saved whole
// and put back instead of being redrawn.
#include "freq/screen/plot_command.h"

#include "freq/screen/freq_screen_state.h"
#include "freq/screen/frequency_dialog.h"
#include "freq/screen/lfc_plot.h"
#include "freq/screen/nyquist_plot.h"
#include "freq/screen/plot_scales.h"
#include "help/help.h"
#include "model/key_code.h"
#include "platform/graphics.h"
#include "session/program_engine.h"
#include "ui/cp866_text.h"
#include "ui/framed_window.h"
#include "ui/glyph_text.h"
#include "ui/key_reader.h"
#include "ui/saved_image.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

// Menu lines of the same length, so that each covers the one before and the command screen's
// "ESC-Bыxoд" at the right stays.
constexpr const char* smallPlotMenu = "F1-Пoмoщь  F2-Измeнить частоту  F3-Бoльшoй график  F4-AФЧX";
constexpr const char* largePlotMenu = "F1-Пoмoщь  F2-Измeнить частоту  F3-Maлый график  F4-AФЧX  ";
constexpr const char* nyquistMenu = "F1-Пoмoщь  F2-Измeнить частоту  F3-ЛЧX                    ";
constexpr const char* commandMenu = "F1-Пoмoщь               F4-Peд                            ";

constexpr int keyAltF4 = keyAltF1 + 3;

void menuLine(const char* text) { drawText(0, 0, cp866(text)); }

struct Plot {
  PlotSize size = plotSmall;
  bool nyquist = false;
  SavedImage underLarge;    // the screen before the large plot
  SavedImage underNyquist;  // the screen before the Nyquist plot
  FrequencyResponse response;
};

void closeNyquist(Plot& p) {
  if (!p.nyquist) return;
  putSaved(p.underNyquist, 0, 0, copyPut);
  releaseImage(p.underNyquist);
  p.nyquist = false;
}

void drawPlot(Plot& p, const TransferFunction& w) {
  drawLfcFrame(p.size);
  responseWithWaitBox(w, lfcGeometry(p.size).w, p.nyquist ? responseNyquist : responseLfc,
                      p.response);
  if (!p.nyquist) {
    drawLfcCurves(p.response, p.size);
    menuLine(p.size == plotLarge ? largePlotMenu : smallPlotMenu);
  } else {
    menuLine(nyquistMenu);
    p.underNyquist = drawNyquistPlot(p.response, freqScreen.equalScales);
  }
}

void toggleSize(Plot& p) {
  if (p.size == plotSmall) {
    p.underLarge = saveAreaAlways(0, 0, screenState.maxX, screenState.maxY);
    p.size = plotLarge;
  } else {
    putSaved(p.underLarge, 0, 0, copyPut);
    releaseImage(p.underLarge);
    menuLine(smallPlotMenu);
    p.size = plotSmall;
  }
}

}  // namespace

bool responseWithWaitBox(const TransferFunction& w, int n, ResponseMode mode,
                         FrequencyResponse& out) {
  SavedImage box = openFramedWindow(270, 160, 470, 183);
  if (windowOpen(box)) drawText(276 + 55, 163 + 4, cp866(" Минутку..."));
  const bool computed = frequencyResponseOverRange(programEngine(), w, n, mode, out);
  closeFramedWindow(box, 270, 160);
  return computed;
}

void plotCommand(const TransferFunction& w) {
  Plot p;
  drawPlot(p, w);
  for (;;) {
    const int key = readKeyCode();
    switch (key) {
      case keyF1:
        help();
        continue;
      case keyF2:
        changeFrequencyRange();
        if (p.nyquist) {
          closeNyquist(p);
          p.nyquist = true;
        }
        break;
      case keyF3:
        closeNyquist(p);
        toggleSize(p);
        break;
      case keyF4:
        if (p.nyquist) continue;
        p.nyquist = true;
        break;
      case keyAltF4:
        freqScreen.equalScales = !freqScreen.equalScales;
        closeNyquist(p);
        p.nyquist = true;
        break;
      case keyEsc:
      case keyEnter:
        closeNyquist(p);
        if (p.size == plotLarge) {
          putSaved(p.underLarge, 0, 0, copyPut);
          releaseImage(p.underLarge);
        }
        menuLine(commandMenu);
        return;
      default:
        continue;
    }
    drawPlot(p, w);
  }
}

}  // namespace trox

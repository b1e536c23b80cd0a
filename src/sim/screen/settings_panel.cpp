// The settings panel. Its labels keep the Latin look-alike letters they were stored with.
#include "sim/screen/settings_panel.h"

#include "platform/graphics.h"
#include "session/program_engine.h"
#include "sim/settings.h"
#include "ui/cp866_text.h"
#include "ui/glyph_text.h"
#include "ui/number_text.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

int16_t fieldLeft() { return int16_t(textWidth("t0 :") + 10); }

}  // namespace

std::string panelMethodName(int method) {
  static const char* const names[] = {" Кутт-Мерсон", " Фельберга", " Рунге-Кутта", " Эйлера"};
  if (method < 1 || method > 4) return " ";
  return cp866(names[method - 1]);
}

void showSettingsPanel() {
  const int16_t top = screenState.panelBoxTop, maxY = screenState.maxY;
  setColor(15);
  line(150, top, 150, maxY);
  line(146, top, 146, maxY);
  setColor(0);
  line(149, top, 147, top);
  line(149, maxY, 147, maxY);
  setColor(15);
  const int method = programEngine().simSettings.integrationMethod;
  drawTextInBox(10, int16_t(top + 7), 145, int16_t(top + 16),
                cp866("Meт:") + panelMethodName(method));
  const bool usesTolerance = method == methodKuttaMerson || method == methodFehlberg;
  drawTextInBox(10, int16_t(top + 15), 145, int16_t(top + 24),
                usesTolerance
                    ? cp866("Oшб:") + formatNumber(programEngine().simSettings.errorTolerance)
                    : cp866("Шaг:") + formatNumber(programEngine().simSettings.fixedStep));
  drawTextInBox(10, int16_t(top + 23), 145, int16_t(top + 32),
                "t0 :" + formatNumber(programEngine().simSettings.t0));
  drawTextInBox(10, int16_t(top + 31), 145, int16_t(top + 40),
                "tK :" + formatNumber(programEngine().simSettings.tK));
}

void showTimeField(float t) {
  const int16_t top = screenState.panelBoxTop;
  drawTextInBox(fieldLeft(), int16_t(top + 23), 140, int16_t(top + 30), formatNumber(t));
}

void showEndTimeField(float tK) {
  const int16_t top = screenState.panelBoxTop;
  drawTextInBox(fieldLeft(), int16_t(top + 31), 140, int16_t(top + 40), formatNumber(tK));
}

}  // namespace trox

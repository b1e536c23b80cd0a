// The settings dialogue: the method row, three value fields in the current method's column,
// the method's description and the checks on Enter.
#include "sim/screen/settings_dialog.h"

#include <string>

#include "model/key_code.h"
#include "platform/console.h"
#include "sim/screen/settings_panel.h"
#include "session/program_engine.h"
#include "sim/derived_data.h"
#include "sim/run.h"
#include "ui/colours.h"
#include "ui/error_report.h"
#include "ui/key_reader.h"
#include "ui/message_file.h"
#include "ui/number_text.h"
#include "ui/screen_state.h"
#include "ui/sounds.h"
#include "ui/text_screen_switch.h"
#include "ui/text_windows.h"

namespace trox {
namespace {

constexpr int maxFieldText = 20;

struct Dialogue {
  int field = 2;  // 2 tolerance or step, 3 t0, 4 tK
  std::string typed;
  bool typing = false;
};

bool usesTolerance(int method) { return method == methodKuttaMerson || method == methodFehlberg; }

float& fieldSetting(int field) {
  if (field == 3) return programEngine().simSettings.t0;
  if (field == 4) return programEngine().simSettings.tK;
  return usesTolerance(programEngine().simSettings.integrationMethod)
             ? programEngine().simSettings.errorTolerance
             : programEngine().simSettings.fixedStep;
}

int methodColumn() { return 15 * programEngine().simSettings.integrationMethod; }

void fullWindow() { window(1, 1, consoleColumns, consoleRows); }

std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

void showField(const Dialogue& d, int field) {
  fullWindow();
  if (field == d.field) {
    setColours(14, 0);
  } else {
    setColours(4, 15);
  }
  const std::string text =
      field == d.field && d.typing ? d.typed : formatNumber(fieldSetting(field));
  writeAt(methodColumn(), 8 + field, padded(text, 15));
  setColours(14, 1);
}

void showFieldName() {
  fullWindow();
  setColours(14, 1);
  writeAt(3, 10,
          getMessage(usesTolerance(programEngine().simSettings.integrationMethod) ? 100 : 101));
}

void showMethodName(int method, bool marked) {
  fullWindow();
  if (marked) {
    setColours(4, 15);
  } else {
    setColours(15, 1);
  }
  writeAt(15 * method, 9, padded(getMessage(95 + method), 15));
  setColours(14, 1);
}

void showDescription() {
  window(2, 14, 79, 21);
  setColours(14, 1);
  clrScr();
  // Each line at its own row: a line break after the eighth would scroll the window.
  int row = 1;
  auto lines = [&row](std::initializer_list<int> records) {
    for (int r : records) writeAt(1, row++, getMessage(r));
  };
  auto joined = [&row](int first, int second) {
    writeAt(1, row++, getMessage(first) + " " + getMessage(second));
  };
  switch (programEngine().simSettings.integrationMethod) {
    case methodKuttaMerson:
      lines({73, 74, 75, 76, 77, 78, 79});
      break;
    case methodFehlberg:
      lines({80, 81, 75, 76, 77, 82, 83});
      break;
    case methodRungeKutta:
      lines({84, 85, 86, 87, 88});
      joined(89, 90);
      break;
    default:
      lines({91, 92, 87, 88});
      joined(102, 90);
      lines({93, 94, 95});
      break;
  }
  fullWindow();
}

void showAllFields(const Dialogue& d) {
  for (int field = 2; field <= 4; ++field) showField(d, field);
}

void commit(Dialogue& d) {
  if (d.typing) {
    float value = 0;
    if (parseTypedNumber(d.typed, value)) {
      fieldSetting(d.field) = value;
    } else {
      alarmSound();
    }
  }
  d.typing = false;
  d.typed.clear();
  const int current = d.field;
  d.field = 0;
  showField(d, current);
  d.field = current;
}

void drawLayout(const Dialogue& d) {
  fullWindow();
  setColours(14, 1);
  writeAt(21, 3, getMessage(103));
  writeAt(21, 4, getMessage(104));
  writeAt(3, 6, getMessage(105));
  writeAt(3, 7, getMessage(106));
  writeAt(3, 9, getMessage(107));
  for (int method = 1; method <= 4; ++method) showMethodName(method, false);
  showFieldName();
  writeAt(3, 11, "t0         = ");
  writeAt(3, 12, "tK         = ");
  textFrameWindow(1, 22, 80, 24, 14, 1, true, 1);
  gotoXY(13, 1);
  setColours(15, 1);
  writeText("ESC");
  setColours(14, 1);
  writeText(getMessage(110));
  setColours(15, 1);
  writeText("Enter");
  setColours(14, 1);
  writeText(getMessage(111));
  showDescription();
  showAllFields(d);
}

void changeMethod(Dialogue& d, int step) {
  commit(d);
  showMethodName(programEngine().simSettings.integrationMethod, false);
  int method = programEngine().simSettings.integrationMethod + step;
  if (method < 1) method = 4;
  if (method > 4) method = 1;
  programEngine().simSettings.integrationMethod = uint8_t(method);
  fullWindow();
  window(15, 10, 78, 12);
  setColours(14, 1);
  clrScr();
  fullWindow();
  showDescription();
  showMethodName(method, true);
  showFieldName();
  showAllFields(d);
}

void showCheckError(int record) {
  textFrameWindow(15, 15, 64, 18, 15, 4, true, 0);
  gotoXY(10, 1);
  writeText(getMessage(record));
  gotoXY(11, 2);
  writeText(getMessage(21));
  reportError(1);
  readKeyCode();
}

}  // namespace

int settingsError(const SimSettings& settings) {
  int error = 0;
  if (usesTolerance(settings.integrationMethod)) {
    if (settings.errorTolerance == 0) error = 113;
  } else if (settings.fixedStep == 0) {
    error = 112;
  }
  if (settings.t0 == settings.tK) error = 114;
  return error;
}

void editSettings(bool redrawPanel) {
  const SimSettings kept = programEngine().simSettings;
  enterTextScreen();
  Dialogue d;
  drawLayout(d);
  for (;;) {
    const KeyCode key = readKeyCode();
    switch (key) {
      case keyUp:
      case keyDown: {
        commit(d);
        const int old = d.field;
        d.field = key == keyUp ? (old == 2 ? 4 : old - 1) : (old == 4 ? 2 : old + 1);
        showField(d, old);
        showField(d, d.field);
        break;
      }
      case keyLeft:
        changeMethod(d, -1);
        break;
      case keyRight:
        changeMethod(d, 1);
        break;
      case keyDel:
      case keyBackspace:
        if (d.typing && !d.typed.empty()) d.typed.pop_back();
        showField(d, d.field);
        break;
      case keyEsc:
        commit(d);
        leaveTextScreen();
        programEngine().simSettings = kept;
        return;
      case keyEnter: {
        commit(d);
        const int error = settingsError(programEngine().simSettings);
        if (error == 0) {
          restartRuns(programEngine());
          leaveTextScreen();
          if (redrawPanel) showSettingsPanel();
          return;
        }
        showCheckError(error);
        showDescription();
        const int old = d.field;
        d.field = error == 114 ? 3 : 2;
        showField(d, old);
        showField(d, d.field);
        break;
      }
      default: {
        // Only keys that stand for a character type one (not the other function keys).
        if (key < keyDigit8 || key == keyBackspace) break;
        if (!d.typing) {
          d.typing = true;
          d.typed.clear();
        }
        if (int(d.typed.size()) < maxFieldText) d.typed.push_back(char(screenState.lastKeyChar));
        showField(d, d.field);
        break;
      }
    }
  }
}

}  // namespace trox

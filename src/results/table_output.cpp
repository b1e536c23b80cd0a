// Table lines, the file text and the printed pages, and the output dialogue around them.
#include "results/table_output.h"

#include <algorithm>
#include <cstdio>

#include "model/key_code.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "results/result_series.h"
#include "results/text_fields.h"
#include "session/program_engine.h"
#include "sim/run.h"
#include "sim/settings.h"
#include "ui/colours.h"
#include "ui/cp866_text.h"
#include "ui/key_reader.h"
#include "ui/message_file.h"
#include "ui/number_text.h"
#include "ui/recoding.h"
#include "ui/sounds.h"
#include "ui/text_windows.h"

namespace trox {
namespace {

constexpr int spoolFileRecord = 1121;

// Pads to the column width; a longer number is not cut and would push the following columns to the
// right.
std::string numberField(float value) {
  std::string text = formatNumber(value);
  if (text.size() < 12) text.append(12 - text.size(), ' ');
  return text;
}

int tableRows() {
  int rows = 0;
  if (seriesExist()) rows = std::min<int>(programEngine().runState.pointCount, storeLength() + 1);
  return rows;
}

// The disk error report; the keys typed meanwhile are dropped.
void diskErrorReport() {
  textFrameWindow(10, 17, 70, 20, 15, 4, true, 0);
  writeAt(18, 1, recodeForDisplay(cp866("Ошибка обращения к диску")));
  writeAt(18, 2, recodeForDisplay(cp866("Нажмите любую клавишу...")));
  hideTextCursor();
  alarmSound();
  readKey();
  while (keyPressed()) readKey();
}

void toFile(int n, const int16_t* blocks) {
  setColours(15, 1);
  showTextCursor();
  writeAt(1, 3, recodeForDisplay(cp866("Имя файла: ")));
  const std::string name = readLine(80, true);
  // An empty name, or ESC, is taken as no file at all.
  if (name.empty()) return;
  if (!replaceFileContents(name, tableFileText(n, blocks))) diskErrorReport();
}

// Without a print command the pages went to the spool file: the box says where, with as
// much of the path's end as the line holds, until a key.
void spoolFileReport(const std::string& path) {
  constexpr size_t width = 57;
  std::string shown = programFileName(path);
  if (shown.size() > width) shown = "..." + shown.substr(shown.size() - (width - 3));
  textFrameWindow(10, 16, 70, 21, 15, 1, true, 0);
  writeAt(2, 1, getMessage(spoolFileRecord));
  writeAt(2, 2, recodeForDisplay(shown));
  writeAt(18, 4, recodeForDisplay(cp866("Нажмите любую клавишу...")));
  hideTextCursor();
  readKey();
  while (keyPressed()) readKey();
}

void toPrinter(int n, const int16_t* blocks) {
  textFrameWindow(16, 6, 65, 10, 15, 1, true, 0);
  setTextColour(14);
  writeAt(13, 1, getMessage(161));
  setTextColour(15);
  writeAt(5, 2, getMessage(162));
  writeAt(4, 3, getMessage(163));
  setTextColour(14);
  writeText("ESC");
  setTextColour(15);
  writeText(getMessage(164));
  const int rows = tableRows();
  const std::string spool = printSpoolPath();
  bool printed = false;
  int page = 1;
  int firstRow = 0;
  for (;;) {
    window(17, 6, 80, 24);
    setColours(14, 1);
    writeAt(7, 9,
            getMessage(165) + rightAligned(printedPageCount(rows), 2) + getMessage(166) +
                rightAligned(page, 2) + getMessage(167));
    if (readKeyCode() == keyEsc) break;
    textFrameWindow(10, 17, 70, 22, 14, 1, false, 0);
    if (!printText(printedPage(page, firstRow, n, blocks, today()))) {
      diskErrorReport();
      return;
    }
    printed = true;
    firstRow += printedRowsPerPage;
    if (firstRow >= rows) break;
    textFrameWindow(10, 17, 70, 20, 15, 4, true, 0);
    writeAt(12, 1, getMessage(168));
    writeAt(19, 2, getMessage(169));
    ++page;
    alarmSound();
  }
  if (printed && !spool.empty()) spoolFileReport(spool);
}

}  // namespace

std::string tableRow(int i, int n, const int16_t* blocks) {
  std::string text = numberField(programEngine().simSettings.t0 +
                                 float(i) * programEngine().runState.recordInterval);
  for (int j = 0; j < n; ++j) {
    int rows = 0;
    const float* points = seriesPoints(blocks[j], rows);
    const float value = points != nullptr && i < rows ? points[i] : 0.0f;
    text += ' ';
    text += numberField(value);
  }
  if (text.size() > 80) text.resize(80);
  return text;
}

// Each single-digit number takes 13 characters with its blanks, the width of a table column, so
// the numbers stay above their values.
std::string tableHeader(int n) {
  std::string text = "        t";
  for (int j = 1; j <= n; ++j) text += std::string(12, ' ') + std::to_string(j);
  return text + " ";
}

std::string tableFileText(int n, const int16_t* blocks) {
  std::string text = tableHeader(n) + "\r\n \r\n";
  const int rows = tableRows();
  for (int i = 0; i < rows; ++i) text += "  " + tableRow(i, n, blocks) + "\r\n";
  text += '\f';
  return text;
}

// Rounds up: 52 rows need one page, 53 need two, and none gives 0.
int printedPageCount(int rows) { return (rows + printedRowsPerPage - 1) / printedRowsPerPage; }

std::string printedPage(int page, int firstRow, int n, const int16_t* blocks, const Date& date) {
  static const char* const months[] = {"Янв", "Фев", "Мар", "Апр", "Мая", "Июн",
                                       "Июл", "Авг", "Сен", "Окт", "Ноя", "Дек"};
  static const char* const days[] = {"воскресенье", "понедельник", "вторник", "среда",
                                     "четверг",     "пятница",     "суббота"};
  // The month is clamped and the weekday taken modulo 7, so an odd date cannot index outside the
  // name tables. The parts are joined as CP866 first and recoded once as a whole.
  const std::string heading = "     " + rightAligned(date.day, 2) + "-" +
                              cp866(months[std::clamp<int>(date.month, 1, 12) - 1]) + "-" +
                              std::to_string(date.year) + ", " + cp866(days[date.dayOfWeek % 7]) +
                              "              " + "          T R O X :  " + std::to_string(page) +
                              cp866(" стр.");
  std::string text = recodeForDisplay(heading) + "\r\n";
  text += " \r\n \r\n \r\n";
  text += tableHeader(n) + "\r\n \r\n";
  const int rows = tableRows();
  // The last page may be short: of 120 rows, the page from row 104 holds 16.
  const int last = std::min(firstRow + printedRowsPerPage, rows);
  for (int i = firstRow; i < last; ++i) text += "  " + tableRow(i, n, blocks) + "\r\n";
  text += '\f';
  return text;
}

// With only two targets, left and right do the same: they swap them. Other keys just redraw the
// choice; ESC leaves without any output.
void tableOutput(int n, const int16_t* blocks) {
  textFrameWindow(16, 6, 65, 10, 15, 1, true, 0);
  writeAt(17, 1, recodeForDisplay(cp866("ВЫВОД ТАБЛИЦЫ:")));
  hideTextCursor();
  bool printer = true;
  for (;;) {
    gotoXY(10, 2);
    setColours(printer ? 15 : 14, printer ? 5 : 1);
    writeText(recodeForDisplay(cp866(" на принтер ")));
    setColours(printer ? 14 : 15, printer ? 1 : 5);
    writeText(recodeForDisplay(cp866(" в дисковый файл ")));
    const KeyCode key = readKeyCode();
    if (key == keyLeft || key == keyRight) {
      printer = !printer;
    } else if (key == keyEsc) {
      return;
    } else if (key == keyEnter) {
      break;
    }
  }
  if (printer) {
    toPrinter(n, blocks);
  } else {
    toFile(n, blocks);
  }
}

}  // namespace trox

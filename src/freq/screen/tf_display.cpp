// The polynomial display. Terms are laid out first (pure, testable), then drawn line by line;
// the display's lines are 8 pixels apart from y 150, with the exponents one pixel higher.
#include "freq/screen/tf_display.h"

#include "freq/screen/plot_drawing.h"
#include "ui/clear_area.h"
#include "ui/cp866_text.h"
#include "ui/glyph_text.h"
#include "ui/number_text.h"
#include "ui/screen_state.h"

namespace trox {
namespace {

// Turns a transfer function into positioned text pieces and draws them from pixel row 150 down.
// layoutTransferFunction finds line numbers and x positions from text widths, without touching the
// screen. showTransferFunction then walks the pieces in order, turns line steps into pixel rows
// and scrolls at the bottom. The walk relies on line numbers that never decrease from piece to
// piece.
constexpr int exponentPixels = 16;
constexpr int shownTop = 150;

void addPolynomial(std::vector<ShownPiece>& pieces, int& line, const char* heading,
                   const float* coefficients, int count, int maxX) {
  const std::string head = cp866(heading);
  pieces.push_back(ShownPiece{line, shownLeft, head, 0});
  int x = shownLeft + 8 * int(head.size());
  for (int k = 0; k < count; ++k) {
    const TermText term = termText(coefficients[k], k);
    // With maxX 639 the limit is 623: a term 48 pixels wide at x 580 would end at 628, so it moves
    // to the next line.
    if (x + term.widthPixels() > maxX - exponentPixels) {
      ++line;
      x = shownLeft;
    }
    pieces.push_back(ShownPiece{line, x, term.text, term.exponent});
    x += term.widthPixels();
  }
}

// The next line of the display; at the bottom the lines move up (exponents with them).
int nextShownLine(int y) {
  const int maxX = screenState.maxX, maxY = screenState.maxY;
  // With maxY 349, y 333 still steps to 341; from 341 the text scrolls by one line and y stays
  // 341.
  if (y + 16 <= maxY) return y + 8;
  moveAreaUp(shownLeft, shownTop + 7, maxX - 2, maxY - 2, 8);
  clearArea(shownLeft, maxY - 10, maxX - 2, maxY - 1);
  return y;
}

}  // namespace

std::string coefficientText(float c) {
  std::string text = formatNumber(c);
  // Stripping zeros after an exponent such as E+10 would leave E+1 and change the value.
  if (text.find('E') != std::string::npos) return text;
  while (!text.empty() && text.back() == '0') text.pop_back();
  return text;
}

int TermText::widthPixels() const {
  return 8 * int(text.size()) + (exponent != 0 ? exponentPixels : 0);
}

TermText termText(float c, int power) {
  if (power == 0) return TermText{coefficientText(c), 0};
  // Power 1 keeps exponent 0, so it is drawn as a plain S.
  return TermText{(c < 0 ? " " : " +") + coefficientText(c) + "*S", power >= 2 ? power : 0};
}

std::vector<ShownPiece> layoutTransferFunction(const TransferFunction& w, int maxX) {
  std::vector<ShownPiece> pieces;
  int line = 0;
  addPolynomial(pieces, line, "Чиcлитeль  : ", w.num.data(), w.numCount, maxX);
  ++line;
  addPolynomial(pieces, line, "Знaмeнaтeль: ", w.den.data(), w.denCount, maxX);
  return pieces;
}

void showTransferFunction(const TransferFunction& w) {
  const int maxX = screenState.maxX, maxY = screenState.maxY;
  clearArea(shownLeft, shownTop - 1, maxX - 1, maxY - 1);
  int line = 0, y = shownTop;
  for (const ShownPiece& piece : layoutTransferFunction(w, maxX)) {
    for (; line < piece.line; ++line) y = nextShownLine(y);
    drawText(int16_t(piece.x), int16_t(y), piece.text);
    if (piece.exponent != 0)
      exponentText(piece.x + 8 * int(piece.text.size()), y - 1, piece.exponent);
  }
}

}  // namespace trox

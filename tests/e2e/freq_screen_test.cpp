// The frequency-analysis screen in the real trox: models written here with the model-file
// encoder and loaded with F5, the name tags, the command lines, the polynomial display, the
// plots, the error mark and the way back to the editor.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "freq/frequency_response.h"
#include "freq/screen/plot_scales.h"
#include "freq/screen/tf_display.h"
#include "freq/transfer_function.h"
#include "model/model_file.h"
#include "model/model_store.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "session/program_engine.h"
#include "ui/cp866_text.h"
#include "ui/number_text.h"
#include "ui/picture_file.h"
#include "ui/recoding.h"

namespace trox {
namespace {

namespace fs = std::filesystem;

// Sessions run side by side in the process's own folder; "../NAME" reaches a file beside
// them. Returns the keys that load it from the editor.
std::string writeModel(const std::string& name) {
  const fs::path path = fs::path(testFolder()) / name;
  const std::vector<uint8_t> image = encodeModel(programEngine());
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
  return "Enter F5 Enter \"../" + name + "\" Enter ";
}

// The cells of text drawn at (x, y) in the built-in font (over a dark background); a label on
// the bottom row has its last, empty row on the frame's line, so only its first seven count;
// firstRow 1 leaves out the empty top row too where a grid line runs through it.
::testing::AssertionResult fontTextAt(const Shot& shot, int x, int y, const std::string& text,
                                      int firstRow = 0) {
  const int rows = y + 7 >= 199 ? 7 : 8;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* glyph = builtinGlyph8x8(uint8_t(text[i]));
    for (int row = firstRow; row < rows; ++row)
      for (int col = 0; col < 8; ++col) {
        const bool want = (glyph[row] & (0x80 >> col)) != 0;
        const int px = x + 8 * int(i) + col, py = y + row;
        if (px >= shot.width || py >= shot.height) continue;
        if (shot.lit(px, py) != want)
          return ::testing::AssertionFailure()
                 << "\"" << text << "\" at " << x << "," << y << ": character " << i
                 << " differs at " << px << "," << py << " in " << shot.pngPath;
      }
  }
  return ::testing::AssertionSuccess();
}

// Glyph text (CP866) at (x, y), inverted when asked; the first `rows` rows of its cells.
::testing::AssertionResult glyphTextAt(const Shot& shot, int x, int y, const std::string& text,
                                       bool inverted = false, int rows = 8) {
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t code = cp866ToGlyph(uint8_t(text[i]));
    const uint8_t* image = code != 0 ? glyphImage(code) : nullptr;
    for (int row = 0; row < rows; ++row)
      for (int col = 0; col < 8; ++col) {
        const bool want = (image != nullptr && imagePixel(image, col, row) != 0) != inverted;
        const int px = x + 8 * int(i) + col, py = y + row;
        if (shot.lit(px, py) != want)
          return ::testing::AssertionFailure()
                 << "glyph text at " << x << "," << y << ": character " << i << " differs at " << px
                 << "," << py << " in " << shot.pngPath;
      }
  }
  return ::testing::AssertionSuccess();
}

// The pixels of a rectangle are the same in two shots.
::testing::AssertionResult sameArea(const Shot& a, const Shot& b, int x1, int y1, int x2, int y2) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (a.lit(x, y) != b.lit(x, y))
        return ::testing::AssertionFailure()
               << "differs at " << x << "," << y << ": " << a.pngPath << " and " << b.pngPath;
  return ::testing::AssertionSuccess();
}

int nearest(double a) { return nearestEven(a); }

class FreqScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path pic = fs::path(troxProgram()).parent_path() / "trox.pic";
    ASSERT_EQ(loadPictures(pic.string()), PictureFileResult::ok) << pic;
    resetModel(programEngine());
    resetFrequencyRange(programEngine());
  }
  void TearDown() override { resetModel(programEngine()); }

  static void place(int type, std::vector<float> params, int x, int y) {
    BlockNode block;
    block.type = int16_t(type);
    block.x = int16_t(x);
    block.y = int16_t(y);
    block.params = std::move(params);
    appendBlock(programEngine(), block);
  }
  // A: aperiodic link K = 2, T = 0.5 (block 1); a constant source without a transfer function
  // (block 2); B: integrator K = 1 (block 3).
  static std::string twoLinearBlocks(const std::string& name) {
    place(3, {2, 0.5f, 0}, 60, 40);
    place(13, {1}, 160, 40);
    place(2, {1, 0}, 260, 40);
    return writeModel(name);
  }
  // The inverted tag " c1c2" at the top right of block n.
  static void expectTag(const Shot& shot, int n, const std::string& tag) {
    const BlockNode& b = getBlock(programEngine(), n);
    const int x2 = b.x + blockWidth(b.type);
    EXPECT_TRUE(glyphTextAt(shot, x2 - 23, b.y, " " + tag, true)) << "tag of block " << n;
  }
  // A * B as the command language makes it.
  static TransferFunction productAB() {
    TransferFunction w;
    combineTransferFunctions(programEngine(), blockTransferFunction(programEngine(), 1), tfMultiply,
                             blockTransferFunction(programEngine(), 3), w);
    return w;
  }
};

constexpr int commandRow(int k) { return 151 + 8 * k; }

TEST_F(FreqScreen, OpensWithTagsMenuLineCommandAreaAndEmptySmallPlot) {
  const std::string load = twoLinearBlocks("FREQ-OPEN.TRX");
  const Session s = runScript(troxProgram(), load + "shot F9 shot Esc shot");
  ASSERT_EQ(s.shots.size(), 4u) << s.errors;
  const Shot& editor = s.shots[0];
  const Shot& screen = s.shots[1];
  EXPECT_TRUE(glyphTextAt(
      screen, 0, 0,
      cp866("F1-Пoмoщь               F4-Peд                                      ESC-Bыxoд")));
  expectTag(screen, 1, "A ");
  expectTag(screen, 3, "B ");
  // The source keeps its picture: the diagram there is as in the editor.
  const BlockNode& source = getBlock(programEngine(), 2);
  EXPECT_TRUE(sameArea(editor, screen, source.x, source.y, source.x + blockWidth(13),
                       source.y + blockHeight(13)));
  // The command area's rectangle, empty, and the small plot's frame with its grid.
  EXPECT_EQ(screen.litCount(1, 150, 158, 150), 158);
  EXPECT_EQ(screen.litCount(1, 150, 1, 199), 50);
  EXPECT_EQ(screen.litCount(158, 150, 158, 199), 50);
  EXPECT_EQ(screen.litCount(2, 151, 157, 198), 0);
  EXPECT_EQ(screen.litCount(161, 148, 639, 148), 479);
  for (int k = 0; k <= 5; ++k)
    EXPECT_EQ(screen.litCount(250 + 60 * k, 151, 250 + 60 * k, 190), 40) << "decade line " << k;
  EXPECT_TRUE(fontTextAt(screen, 162, 192, "lg(W):"));
  const char* labels[] = {"-2.0", "-1.0", " 0.0", " 1.0", " 2.0", " 3.0"};
  for (int k = 0; k <= 5; ++k) EXPECT_TRUE(fontTextAt(screen, 230 + 60 * k, 192, labels[k]));
  // ESC gives the editor screen back as it was.
  EXPECT_TRUE(sameArea(editor, s.shots[2], 0, 0, 639, 199));
}

TEST_F(FreqScreen, ProductShownAsNumeratorAndDenominator) {
  const std::string load = twoLinearBlocks("FREQ-SHOW.TRX");
  const Session s =
      runScript(troxProgram(), load + "F9 \"m1=a*b\" shot Enter \"M1 = ?\" Enter shot Esc");
  ASSERT_GE(s.shots.size(), 2u) << s.errors;
  // Typed letters appear in capitals as they are typed.
  EXPECT_TRUE(fontTextAt(s.shots[0], 5, commandRow(0), "M1=A*B"));
  const Shot& shown = s.shots[1];
  EXPECT_TRUE(fontTextAt(shown, 5, commandRow(1), "M1 = ?"));
  // 2 / (0.5 s^2 + s): the terms from power 0 upwards, the exponent 2 in the small font.
  EXPECT_TRUE(glyphTextAt(shown, 161, 150, cp866("Чиcлитeль  : ") + " 2."));
  EXPECT_TRUE(glyphTextAt(shown, 161, 158, cp866("Знaмeнaтeль: ") + " 0. + 1.*S + 0.5*S"));
  const int exponentX = 161 + 8 * (13 + 18);
  EXPECT_GT(shown.litCount(exponentX, 157, exponentX + 15, 165), 4) << "exponent 2";
  // The small plot's grid is gone from the right area: only the text is there.
  EXPECT_EQ(shown.litCount(161, 166, 638, 198), 0);
}

TEST_F(FreqScreen, PlotDrawsTheResponseSmallLargeAndNyquist) {
  const std::string load = twoLinearBlocks("FREQ-PLOT.TRX");
  const Session s =
      runScript(troxProgram(), load +
                                   "F9 shot \"M1=A*B\" Enter \"L=M1\" Enter shot F3 shot F4 shot"
                                   " F3 shot Esc shot Esc");
  ASSERT_GE(s.shots.size(), 6u) << s.errors;
  const Shot& before = s.shots[0];
  const TransferFunction w = productAB();

  // The small and the large LFC: both curves through every point of the response.
  struct Size {
    const Shot* shot;
    PlotSize size;
    const char* menu;
  };
  const Size sizes[] = {
      {&s.shots[1], plotSmall, "F1-Пoмoщь  F2-Измeнить частоту  F3-Бoльшoй график  F4-AФЧX"},
      {&s.shots[2], plotLarge, "F1-Пoмoщь  F2-Измeнить частоту  F3-Maлый график  F4-AФЧX  "},
  };
  for (const Size& c : sizes) {
    const Shot& shot = *c.shot;
    EXPECT_TRUE(glyphTextAt(shot, 0, 0, cp866(c.menu)));
    const LfcGeometry g = lfcGeometry(c.size);
    FrequencyResponse r;
    ASSERT_TRUE(frequencyResponseOverRange(programEngine(), w, g.w, responseLfc, r));
    const ScaleRange a =
        lfcScaleRange(rangeOf(r.first.data(), g.w).min, rangeOf(r.first.data(), g.w).max, 5);
    const ScaleRange p =
        lfcScaleRange(rangeOf(r.second.data(), g.w).min, rangeOf(r.second.data(), g.w).max, 90);
    const double aScale = (a.top - a.bottom) / (g.h - 1.0),
                 pScale = (p.top - p.bottom) / (g.h - 1.0);
    const double xs = double(g.w) / (g.w - 1);
    int missing = 0;
    for (int i = 1; i < g.w; ++i) {
      const int x = g.x0 + nearest((i - 1) * xs) + nearest(xs);
      const int ya = g.y0 + nearest((a.top - r.first[size_t(i)]) / aScale);
      const int yp = g.y0 + nearest((p.top - r.second[size_t(i)]) / pScale);
      missing += !shot.lit(x, ya) + !shot.lit(x, ya - 1) + !shot.lit(x, yp);
    }
    EXPECT_EQ(missing, 0) << shot.pngPath;
    EXPECT_TRUE(glyphTextAt(shot, g.frameLeft + 1, g.y0 - 1, cp866("A,дБ:")));
    EXPECT_TRUE(glyphTextAt(shot, 639 - 40 - 1, g.y0 - 1, cp866("F,гpд")));
  }
  // Small: the top values of the two scales; the large plot's first value is on its second line.
  EXPECT_TRUE(fontTextAt(s.shots[1], 205, 149, " 50.0"));
  EXPECT_TRUE(fontTextAt(s.shots[1], 553, 149, "-90.0"));
  EXPECT_TRUE(fontTextAt(s.shots[2], 5, 12 + 18 - 2, " 34.0"));
  EXPECT_TRUE(fontTextAt(s.shots[2], 598, 12 + 18 - 2, "-99.0"));
  // Large: the axis name above the first label, clear of it.
  EXPECT_TRUE(fontTextAt(s.shots[2], 1, 184, "lg(W):"));
  EXPECT_TRUE(fontTextAt(s.shots[2], 30, 192, "-2.0", 1));

  // Nyquist from the large plot: the circle at the lowest frequency, every point joined.
  const Shot& nyquist = s.shots[3];
  EXPECT_TRUE(glyphTextAt(nyquist, 0, 0,
                          cp866("F1-Пoмoщь  F2-Измeнить частоту  F3-ЛЧX                    ")));
  FrequencyResponse r;
  ASSERT_TRUE(frequencyResponseOverRange(programEngine(), w, 551, responseNyquist, r));
  const NyquistScales ns =
      nyquistScales(rangeOf(r.first.data(), 551), rangeOf(r.second.data(), 551), false);
  int missing = 0;
  for (int i = 0; i < 551; ++i)
    missing += !nyquist.lit(nyquistX(ns, r.first[size_t(i)]), nyquistY(ns, r.second[size_t(i)]));
  EXPECT_EQ(missing, 0);
  const int cx = nyquistX(ns, r.first[0]), cy = nyquistY(ns, r.second[0]);
  EXPECT_TRUE(nyquist.lit(cx + 5, cy) && nyquist.lit(cx - 5, cy) && nyquist.lit(cx, cy - 5))
      << "circle";
  // Both axes lie on the area's edges: the whole response is left of Re = 0 and below Im = 0.
  EXPECT_EQ(nyquist.litCount(222, 30, 639, 30), 418);
  EXPECT_EQ(nyquist.litCount(622, 10, 623, 180), 2 * 171);

  // F3 from the Nyquist plot of the large size: the small LFC plot.
  EXPECT_TRUE(sameArea(s.shots[1], s.shots[4], 161, 148, 639, 199));
  // ESC: the command lines again, the small plot kept, the diagram as before.
  const Shot& back = s.shots[5];
  EXPECT_TRUE(
      glyphTextAt(back, 0, 0, cp866("F1-Пoмoщь               F4-Peд                            ")));
  EXPECT_TRUE(sameArea(before, back, 0, 0, 639, 8));
  EXPECT_TRUE(sameArea(before, back, 0, 10, 639, 147));
  EXPECT_TRUE(sameArea(s.shots[1], back, 161, 148, 639, 199));
  EXPECT_TRUE(fontTextAt(back, 5, commandRow(1), "L=M1"));
}

TEST_F(FreqScreen, AltF4ShowsTheNyquistPlotWithEqualScales) {
  const std::string load = twoLinearBlocks("FREQ-EQUAL.TRX");
  const Session s =
      runScript(troxProgram(), load + "F9 \"L=A\" Enter Alt-F4 shot Alt-F4 shot Esc Esc");
  ASSERT_GE(s.shots.size(), 2u) << s.errors;
  // A = 2 / (0.5 s + 1): Re from 0 to 2, Im from -1 to 0. With equal scales both run -1 .. 2.
  FrequencyResponse r;
  ASSERT_TRUE(frequencyResponseOverRange(programEngine(), blockTransferFunction(programEngine(), 1),
                                         301, responseNyquist, r));
  for (bool equal : {true, false}) {
    const Shot& shot = s.shots[equal ? 0 : 1];
    const NyquistScales ns =
        nyquistScales(rangeOf(r.first.data(), 301), rangeOf(r.second.data(), 301), equal);
    int missing = 0;
    for (int i = 0; i < 301; ++i)
      missing += !shot.lit(nyquistX(ns, r.first[size_t(i)]), nyquistY(ns, r.second[size_t(i)]));
    EXPECT_EQ(missing, 0) << (equal ? "equal scales" : "own scales");
    EXPECT_TRUE(fontTextAt(shot, 110, 26, formatNumber(ns.imMax))) << shot.pngPath;
  }
}

TEST_F(FreqScreen, F3InTheNyquistPlotFromTheSmallPlotGivesTheLargeOne) {
  const std::string load = twoLinearBlocks("FREQ-SWAP.TRX");
  const Session s =
      runScript(troxProgram(), load + "F9 \"L=A\" Enter F4 F3 shot F3 shot Enter shot Esc");
  ASSERT_GE(s.shots.size(), 3u) << s.errors;
  EXPECT_TRUE(glyphTextAt(s.shots[0], 0, 0,
                          cp866("F1-Пoмoщь  F2-Измeнить частоту  F3-Maлый график  F4-AФЧX  ")));
  EXPECT_EQ(s.shots[0].litCount(50, 12, 50, 190), 179) << "the large plot's first decade line";
  EXPECT_TRUE(glyphTextAt(s.shots[1], 0, 0,
                          cp866("F1-Пoмoщь  F2-Измeнить частоту  F3-Бoльшoй график  F4-AФЧX")));
  // Enter leaves like ESC.
  EXPECT_TRUE(glyphTextAt(s.shots[2], 0, 0,
                          cp866("F1-Пoмoщь               F4-Peд                            ")));
}

TEST_F(FreqScreen, ErrorIsMarkedBlinkingAndItsKeyStartsTheNextLine) {
  const std::string load = twoLinearBlocks("FREQ-ERROR.TRX");
  // "A=M1+B": a block as the target, error 31 after the "=". The error box takes a key, then
  // the mark blinks until the next key, which is the next line's first character.
  const Session s =
      runScript(troxProgram(), load +
                                   "F9 \"A=M1+B\" Enter shot Enter wait:250 shot wait:500 shot"
                                   " \"M\" shot Esc");
  ASSERT_GE(s.shots.size(), 4u) << s.errors;
  EXPECT_TRUE(glyphTextAt(s.shots[0], 272, 72, cp866(" Ошибка N 31 "), true));
  const Shot& inverted = s.shots[1];
  const Shot& normal = s.shots[2];
  EXPECT_TRUE(fontTextAt(normal, 5, commandRow(0), "A=M1+B"));
  EXPECT_EQ(inverted.litCount(5 + 16, commandRow(0), 5 + 23, commandRow(0) + 7),
            64 - normal.litCount(5 + 16, commandRow(0), 5 + 23, commandRow(0) + 7))
      << "the character after \"=\" inverted";
  EXPECT_TRUE(sameArea(inverted, normal, 5, commandRow(0), 5 + 15, commandRow(0) + 7));
  EXPECT_TRUE(fontTextAt(s.shots[3], 5, commandRow(1), "M"));
}

TEST_F(FreqScreen, UndefinedSlotGivesError36AndTheNextLineTakesTheSameRow) {
  const std::string load = twoLinearBlocks("FREQ-SLOT.TRX");
  const Session s =
      runScript(troxProgram(), load + "F9 \"M3=?\" Enter shot Enter \"M2=B\" shot Esc");
  ASSERT_GE(s.shots.size(), 2u) << s.errors;
  EXPECT_TRUE(glyphTextAt(s.shots[0], 272, 72, cp866(" Ошибка N 36 "), true));
  const Shot& next = s.shots[1];
  EXPECT_TRUE(fontTextAt(next, 5, commandRow(0), "M2=B   "));
  EXPECT_EQ(next.litCount(2, commandRow(1), 157, 198), 0);
}

TEST_F(FreqScreen, TwentiethCharacterIsRefusedWithError29) {
  const std::string load = twoLinearBlocks("FREQ-FULL.TRX");
  const Session s =
      runScript(troxProgram(), load + "F9 \"M1=A*B+1234567890123\" shot Enter Backspace shot Esc");
  ASSERT_GE(s.shots.size(), 2u) << s.errors;
  EXPECT_TRUE(glyphTextAt(s.shots[0], 272, 72, cp866(" Ошибка N 29 "), true));
  EXPECT_TRUE(fontTextAt(s.shots[1], 5, commandRow(0), "M1=A*B+12345678901 "));
}

TEST_F(FreqScreen, CommandRowsMoveUpAtTheBottom) {
  const std::string load = twoLinearBlocks("FREQ-ROWS.TRX");
  std::string keys = load + "F9";
  for (int i = 1; i <= 8; ++i)
    keys += " \"M" + std::to_string(i) + "=A*" + std::to_string(i) + "\" Enter";
  const Session s = runScript(troxProgram(), keys + " shot Esc");
  ASSERT_GE(s.shots.size(), 1u) << s.errors;
  const Shot& shot = s.shots[0];
  // Six rows: lines 3 to 8 in rows 0 to 5, and the empty current row moved up with them.
  for (int k = 0; k < 5; ++k)
    EXPECT_TRUE(fontTextAt(shot, 5, commandRow(k),
                           "M" + std::to_string(k + 4) + "=A*" + std::to_string(k + 4)));
  EXPECT_EQ(shot.litCount(2, commandRow(5), 157, 198), 0);
  EXPECT_EQ(shot.litCount(1, 199, 158, 199), 158) << "the frame's bottom line";
}

TEST_F(FreqScreen, ModelWithoutTransferFunctionsGivesError15) {
  place(13, {1}, 60, 40);
  place(11, {1, 1, 0}, 160, 40);
  const std::string load = writeModel("FREQ-NONE.TRX");
  const Session s = runScript(troxProgram(), load + "shot F9 shot Enter shot");
  ASSERT_GE(s.shots.size(), 3u) << s.errors;
  EXPECT_TRUE(glyphTextAt(s.shots[1], 272, 72, cp866(" Ошибка N 15 "), true));
  EXPECT_TRUE(sameArea(s.shots[0], s.shots[2], 0, 0, 639, 199));
}

TEST_F(FreqScreen, RangeDialogSetsBothUnitsAndAShortRangeBecomesOneDecade) {
  const std::string load = twoLinearBlocks("FREQ-RANGE.TRX");
  // Low end 10 1/s, then the high end 20 1/s: less than half a decade, so the plot shows the
  // decade 1 .. 10 1/s labelled in frequencies. A frequency of 0 is refused with error 5.
  const Session s =
      runScript(troxProgram(), load +
                                   "F9 \"L=A\" Enter F2 \"10\" Right shot \"20\" Enter shot"
                                   " F2 \"0\" Enter shot Enter shot Esc Esc");
  ASSERT_GE(s.shots.size(), 4u) << s.errors;
  const Shot& typed = s.shots[0];
  EXPECT_TRUE(glyphTextAt(typed, 156 + 140, 123 + 6, cp866("Чacтoтa:")));
  EXPECT_TRUE(fontTextAt(typed, 156 + 46, 123 + 18, formatNumber(10)));
  EXPECT_TRUE(fontTextAt(typed, 156 + 46, 123 + 42, formatNumber(1)));
  EXPECT_GT(typed.litCount(156 + 196, 123 + 17, 156 + 196 + 97, 123 + 24), 98 * 8 / 2)
      << "the high frequency is the current field";
  const Shot& decade = s.shots[1];
  EXPECT_TRUE(fontTextAt(decade, 162, 192, "W,1/s:"));
  // The crowded labels of 6 and 8 keep what fits before the next one.
  const char* labels[] = {" 1.00", " 2.00", " 4.00", " 6.0", " 8.", " 10.0"};
  const int x[] = {230, 321, 411, 464, 502, 531};
  for (int m = 0; m <= 5; ++m) EXPECT_TRUE(fontTextAt(decade, x[m], 192, labels[m])) << labels[m];
  EXPECT_EQ(decade.litCount(250, 151, 250, 190), 40);
  EXPECT_EQ(decade.litCount(551, 151, 551, 190), 40);
  // Error 5, and the range stays 1 .. 10.
  EXPECT_TRUE(glyphTextAt(s.shots[2], 272, 72, cp866(" Ошибка N  5 "), true));
  EXPECT_TRUE(sameArea(decade, s.shots[3], 161, 148, 639, 199));
}

TEST_F(FreqScreen, RangeFieldTakesTwelveCharactersAndTheBoxLeavesNothingBehind) {
  const std::string load = twoLinearBlocks("FREQ-FIELD.TRX");
  // A thirteenth character is refused with error 29; ESC leaves the dialogue unapplied.
  const Session s = runScript(troxProgram(), load +
                                                 "F9 \"L=A\" Enter shot F2 \"1000000000005\" shot"
                                                 " Esc shot Esc shot Esc Esc");
  ASSERT_GE(s.shots.size(), 4u) << s.errors;
  EXPECT_TRUE(glyphTextAt(s.shots[1], 272, 72, cp866(" Ошибка N 29 "), true));
  const Shot& typed = s.shots[2];
  EXPECT_TRUE(fontTextAt(typed, 156 + 44 + 2, 123 + 17 + 1, "100000000000"));
  EXPECT_EQ(typed.litCount(156 + 44 + 98, 123 + 17, 156 + 196 - 1, 123 + 24), 0)
      << typed.pngPath << ": nothing right of the field";
  EXPECT_TRUE(sameArea(s.shots[0], s.shots[3], 0, 0, 639, 199));
}

TEST_F(FreqScreen, LargePlotShowsWholePhaseValuesAndWideRangesLabelEveryFewDecades) {
  // A^30 with A = 2 / (0.5 s + 1): the phase scale runs from 0 to -2700.
  const std::string load = twoLinearBlocks("FREQ-WIDE.TRX");
  const Session s =
      runScript(troxProgram(), load +
                                   "F9 \"M1=A*A\" Enter \"M2=M1*M1\" Enter \"M3=M2*M2\" Enter"
                                   " \"M4=M3*M3\" Enter \"M5=M4*M3\" Enter \"M6=M5*M2\" Enter"
                                   " \"M7=M6*M1\" Enter \"L=M7\" Enter F3 shot"
                                   " F2 Down \"-30\" Right \"30\" Enter shot F3 shot Esc Esc");
  ASSERT_GE(s.shots.size(), 3u) << s.errors;
  const Shot& large = s.shots[0];
  for (int k = 1; k < 10; ++k) {
    EXPECT_TRUE(fontTextAt(large, 598, 12 + 18 * k - 2, scaleLabelText(-270.0f * float(k))))
        << "phase value " << k;
  }
  // lg -30 to 30: 60 decades of 9 pixels (large) or 5 (small), labelled every 5th or 10th.
  struct Axis {
    const Shot* shot;
    int x0, dw, step;
  };
  const Axis axes[] = {{&s.shots[1], 50, 9, 5}, {&s.shots[2], 250, 5, 10}};
  for (const Axis& a : axes) {
    for (int k = 0; k <= 60; k += a.step) {
      const int x = a.x0 + k * a.dw - 20;
      EXPECT_TRUE(fontTextAt(*a.shot, x, 192, cutNumberText(float(k - 30), 4), 1)) << k;
      if (k == 60) break;
      EXPECT_EQ(a.shot->litCount(x + 32, 193, x + a.step * a.dw - 1, 198), 0)
          << a.shot->pngPath << ": a blank between the labels of decades " << k << " and "
          << k + a.step;
    }
  }
}

TEST_F(FreqScreen, BlockEditRenamesTheBlocksAndLeavesWhenNoneIsLeft) {
  const std::string load = twoLinearBlocks("FREQ-EDIT.TRX");
  // F4 with the cursor on no block picks block 1; Del deletes it at once and the integrator,
  // now block 2, is the first transfer-function block: A. Two more Del empty the model.
  const Session s = runScript(troxProgram(), load + "F9 F4 Del Esc shot F4 Del Del shot");
  ASSERT_GE(s.shots.size(), 2u) << s.errors;
  const Shot& renamed = s.shots[0];
  EXPECT_TRUE(glyphTextAt(
      renamed, 0, 0,
      cp866("F1-Пoмoщь               F4-Peд                                      ESC-Bыxoд")));
  const BlockNode integrator = getBlock(programEngine(), 3);
  EXPECT_TRUE(glyphTextAt(renamed, integrator.x + blockWidth(2) - 23, integrator.y, " A ", true));
  EXPECT_EQ(renamed.litCount(60, 40, 60 + blockWidth(3), 40 + blockHeight(3)), 0) << "deleted";
  // The screen closed by itself: the editor's menu bar and an empty diagram but for the cursor.
  const Shot& editor = s.shots[1];
  EXPECT_GT(editor.litCount(0, 0, 15, 8), 16 * 9 / 2) << "F1 of the editor's bar inverted";
  EXPECT_LT(editor.litCount(2, 11, 638, 147), 40);
}

TEST_F(FreqScreen, ChangedParametersShowInTheNextResult) {
  const std::string load = twoLinearBlocks("FREQ-PARAMS.TRX");
  // F4 picks block 1 (A); Enter opens its parameters on the text screen; K becomes 5.
  const Session s = runScript(troxProgram(), load +
                                                 "F9 shot F4 Enter \"5\" Enter shot"
                                                 " \"M1=A*B\" Enter \"M1=?\" Enter shot Esc");
  ASSERT_GE(s.shots.size(), 3u) << s.errors;
  // The screen comes back whole: its menu line, the tags, the command area.
  EXPECT_TRUE(sameArea(s.shots[0], s.shots[1], 0, 0, 639, 199));
  EXPECT_TRUE(glyphTextAt(s.shots[2], 161, 150, cp866("Чиcлитeль  : ") + " 5."));
}

TEST_F(FreqScreen, ScrollingRenamesTheBlocksInView) {
  place(3, {1, 1, 0}, 60, 40);
  place(3, {1, 2, 0}, 520, 40);
  const std::string load = writeModel("FREQ-SCROLL.TRX");
  const Session s = runScript(troxProgram(), load + "F9 shot End shot Esc");
  ASSERT_GE(s.shots.size(), 2u) << s.errors;
  const int w = blockWidth(3);
  EXPECT_TRUE(glyphTextAt(s.shots[0], 60 + w - 23, 40, " A ", true));
  EXPECT_TRUE(glyphTextAt(s.shots[0], 520 + w - 23, 40, " B ", true));
  // Half a window to the right: block B moves left by 318 pixels and keeps its tag.
  EXPECT_TRUE(glyphTextAt(s.shots[1], 520 - 318 + w - 23, 40, " B ", true));
}

TEST_F(FreqScreen, CursorBlinksUnderTheNextColumn) {
  const std::string load = twoLinearBlocks("FREQ-CURSOR.TRX");
  const Session s = runScript(troxProgram(), load + "F9 \"M1\" wait:100 shot wait:150 shot Esc");
  ASSERT_GE(s.shots.size(), 2u) << s.errors;
  const int x = 5 + 8 * 2, y = commandRow(0);
  EXPECT_EQ(s.shots[0].litCount(x, y + 7, x + 7, y + 8), 16) << "shown";
  EXPECT_EQ(s.shots[1].litCount(x, y + 7, x + 7, y + 8), 0) << "hidden";
}

TEST_F(FreqScreen, HelpOnTheFrequencyTopicAndBack) {
  const std::string load = twoLinearBlocks("FREQ-HELP.TRX");
  const Session s = runScript(troxProgram(), load + "F9 \"M1\" shot F1 shot Esc shot Esc");
  ASSERT_GE(s.shots.size(), 3u) << s.errors;
  EXPECT_FALSE(s.shots[1].lines.empty()) << "the help is on the text screen";
  EXPECT_TRUE(sameArea(s.shots[0], s.shots[2], 0, 0, 639, 199));
}

TEST_F(FreqScreen, LongPolynomialWrapsAndMovesUpInTheRightArea) {
  place(4, {3, 0.7f, 0.3f, 0, 0}, 60, 40);
  const std::string load = writeModel("FREQ-LONG.TRX");
  // (A^2)^2 = M2, M2^2 = M3, M3 M2: a denominator of 25 coefficients over four lines and more.
  const Session s =
      runScript(troxProgram(), load +
                                   "F9 \"M1=A*A\" Enter \"M2=M1*M1\" Enter \"M3=M2*M2\" Enter"
                                   " \"M4=M3*M2\" Enter \"M4=?\" Enter shot Esc");
  ASSERT_GE(s.shots.size(), 1u) << s.errors;
  const Shot& shot = s.shots[0];
  const TransferFunction a = blockTransferFunction(programEngine(), 1);
  TransferFunction m1, m2, m3, m4;
  ASSERT_TRUE(combineTransferFunctions(programEngine(), a, tfMultiply, a, m1));
  ASSERT_TRUE(combineTransferFunctions(programEngine(), m1, tfMultiply, m1, m2));
  ASSERT_TRUE(combineTransferFunctions(programEngine(), m2, tfMultiply, m2, m3));
  ASSERT_TRUE(combineTransferFunctions(programEngine(), m3, tfMultiply, m2, m4));
  ASSERT_EQ(m4.denCount, 25);
  const std::vector<ShownPiece> pieces = layoutTransferFunction(m4, 639);
  const int lines = pieces.back().line + 1;
  ASSERT_GT(lines, 6) << "more lines than the area shows";
  // The last six lines are shown, the last one on the bottom row; the others moved out. The
  // exponents of a line reach one pixel into the empty bottom row of the line above.
  for (const ShownPiece& p : pieces) {
    const int row = p.line - (lines - 6);
    if (row < 0) continue;
    EXPECT_TRUE(glyphTextAt(shot, p.x, 150 + 8 * row, p.text, false, 7))
        << "line " << p.line << " " << p.text;
    if (p.exponent != 0) {
      const int ex = p.x + 8 * int(p.text.size());
      EXPECT_GT(shot.litCount(ex, 149 + 8 * row, ex + 15, 156 + 8 * row), 3)
          << "exponent " << p.exponent;
    }
  }
}

}  // namespace
}  // namespace trox

// The error table and the two error reports (graphics box and text-screen window).
#include "ui/error_report.h"

#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "ui/colours.h"
#include "ui/cp866_text.h"
#include "ui/framed_window.h"
#include "ui/glyph_text.h"
#include "ui/key_reader.h"
#include "ui/message_file.h"
#include "ui/popups.h"
#include "ui/sounds.h"

namespace trox {
namespace {

constexpr int promptRecord = 21;

constexpr int16_t boxLeft = 88, boxTop = 72, boxRight = 560, promptLeft = 218;
constexpr int16_t boxBottom(int lineCount) { return int16_t(90 + 8 * lineCount); }
constexpr int16_t tallestBoxBottom = boxBottom(3);

// Code 1..40: first record, line count.
constexpr ErrorText errorTable[41] = {
    {0, 0},                                                                 // (no code 0)
    {286, 2}, {288, 3}, {0, 0},   {1110, 1}, {291, 2}, {0, 0},   {0, 0},    // 1..7
    {0, 0},   {0, 0},   {293, 3}, {296, 2},  {298, 3}, {0, 0},   {301, 3},  // 8..14
    {304, 1}, {0, 0},   {305, 3}, {305, 3},  {308, 3}, {311, 3}, {314, 3},  // 15..21
    {317, 1}, {318, 2}, {320, 3}, {323, 3},  {326, 3}, {329, 3}, {332, 1},  // 22..28
    {383, 1}, {384, 1}, {385, 1}, {386, 1},  {387, 1}, {388, 3}, {391, 2},  // 29..35
    {393, 2}, {395, 1}, {946, 3}, {949, 1},  {950, 1},                      // 36..40
};

int16_t promptRight(const std::string& prompt) {
  return int16_t(promptLeft + 8 * int(prompt.size()));
}

// Waits up to count x stepMs, stopping as soon as a key is waiting.
void waitSteps(int count, uint32_t stepMs) {
  for (int i = 0; i < count && !keyPressed(); ++i) delayMs(stepMs);
}

void graphicsErrorBox(int code) {
  ErrorText text = errorText(code);
  int16_t bottom = boxBottom(text.lineCount);
  // The box's images are kept for the run, so that it shows however short memory is.
  ErrorBoxImages& images = errorBoxImages;
  resaveArea(images.under, boxLeft, boxTop, boxRight, bottom);
  drawWindowBox(boxLeft, boxTop, boxRight, bottom);
  for (int r = text.firstRecord; r < text.firstRecord + text.lineCount; ++r)
    drawText(102, int16_t(80 + 8 * (r - text.firstRecord)), getRecord(r));
  char number[16];
  std::snprintf(number, sizeof number, "%3d ", code);
  drawTextMode(272, 72, notPut, cp866(" Ошибка N") + number);
  std::string prompt = getRecord(promptRecord);
  const int16_t promptTop = int16_t(bottom - 8);
  drawText(promptLeft, promptTop, prompt);
  resaveArea(images.prompt, promptLeft, promptTop, promptRight(prompt), bottom);
  alarmSound();
  while (!keyPressed()) {
    putSaved(images.prompt, promptLeft, promptTop, copyPut);
    waitSteps(15, 30);
    putSaved(images.prompt, promptLeft, promptTop, notPut);
    waitSteps(15, 30);
  }
  readKeyCode();
  putSaved(images.under, boxLeft, boxTop, copyPut);
}

void textErrorWindow(int code) {
  ErrorText text = errorText(code);
  openPopup(11, 9, 70, 13, 15, 4, 0, 2);
  window(13, 10, 80, 25);
  for (int r = text.firstRecord; r < text.firstRecord + text.lineCount; ++r)
    writeLine(getRecord(r));
  gotoXY(16, 4);
  setTextColour(143);
  writeText(getRecord(promptRecord));
  alarmSound();
  readKeyCode();
  while (keyPressed()) readKeyCode();
  closePopup(2);
}

}  // namespace

ErrorBoxImages errorBoxImages;

void resetErrorBoxImages() { errorBoxImages = ErrorBoxImages{}; }

void reserveErrorBoxImages() {
  resaveArea(errorBoxImages.under, boxLeft, boxTop, boxRight, tallestBoxBottom);
  resaveArea(errorBoxImages.prompt, promptLeft, int16_t(tallestBoxBottom - 8),
             promptRight(getRecord(promptRecord)), tallestBoxBottom);
}

ErrorText errorText(int code) {
  if (code < 1 || code > 40) return ErrorText{};
  return errorTable[code];
}

void reportError(int code) {
  flushKeys();
  if (code == 0) {
    shortBeep();
  } else if (code == -1) {
    completionSignal();
  } else if (code >= 1) {
    // On the text screen the box would go to the hidden graphics screen and take a key
    // unseen: the alarm alone points to the message there, whose answer is the next key.
    if (graphics.active) {
      graphicsErrorBox(code);
    } else {
      alarmSound();
    }
  } else if (code >= -40) {
    textErrorWindow(-code);
  }
}

}  // namespace trox

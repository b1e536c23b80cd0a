// The error report: an error code turned into a box of message records, a sound and a wait
// for a key; codes 0 and -1 are the two signals.
#pragma once

#include <cstdint>

#include "ui/saved_image.h"

namespace trox {

struct ErrorText {
  int16_t firstRecord = 0;  // first message record of the code's text
  int16_t lineCount = 0;    // 0: only the title and the prompt
};

// The images of the graphics error box: what it covers (for the tallest box) and its prompt.
struct ErrorBoxImages {
  SavedImage under, prompt;
};
extern ErrorBoxImages errorBoxImages;

void resetErrorBoxImages();
// Allocates the box's images, whatever the free memory (start-up, after the message file).
void reserveErrorBoxImages();

// The text of codes 1 to 40; other codes have none.
ErrorText errorText(int code);

// 0: short beep; -1: completion signal; 1 or more: the graphics error box, or on the text
// screen only its alarm (no key is read); -2 to -40: the text-screen error window of the code's
// absolute value. Keys typed before are dropped.
void reportError(int code);

}  // namespace trox

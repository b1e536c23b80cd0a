// The line editor: typing a text of limited length into a field on the graphics screen.
#pragma once

#include <cstdint>
#include <string>

#include "model/key_code.h"

namespace trox {

// Lets the user type at most maxLen characters in the field whose first cell has its top-left
// corner at (x, y). Returns the text typed (empty when none) and the key that ended the input
// (F1, an arrow, ESC or Enter) in lastKey. The field's old contents stay until the first
// character is typed; typing beyond maxLen gives error 29.
void lineEditor(int16_t x, int16_t y, std::string& text, KeyCode& lastKey, int maxLen);

}  // namespace trox

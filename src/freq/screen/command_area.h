// The command area of the frequency screen: the command lines in the graphics system's
// built-in 8 x 8 font, one row of 8 pixels each from y 151, the blinking underline cursor, the
// blinking mark of an error, and moving on to the next row (the rows move up at the bottom).
#pragma once

#include <string_view>

namespace trox {

// First column's x; the area's right edge for the text is commandAreaRight().
constexpr int commandLeft = 5;
constexpr int commandTop = 151;
int commandAreaRight();

// The current row from the top again (the screen opens with it).
void startCommandArea();
// Clears the current row and writes the text.
void drawCommandLine(std::string_view text);
// Writes one character in its column (1-based) of the current row.
void drawCommandChar(int column, char c);
// Blinks the underline under the column, 150 ms shown and 150 ms hidden, until a key is
// waiting; the key stays unread and the underline ends hidden.
void blinkCommandCursor(int column);
// Writes the text again and blinks the character at the 1-based position inverted, 500 ms
// inverted and 500 ms normal, until a key is waiting; the key stays unread.
void markCommandError(std::string_view text, int position);
// The next row; at the bottom the rows move up one and the last row is cleared.
void nextCommandRow();
// Clears the current row for a new line on the same row.
void clearCommandRow();

}  // namespace trox

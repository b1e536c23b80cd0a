// The headless automation backend: keys from a script, a virtual clock, PNG and text shots.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace trox {

class Backend;
struct Screen;

enum class ScriptTokenKind : uint8_t { key, wait, shot };
struct ScriptToken {
  ScriptTokenKind kind = ScriptTokenKind::key;
  BiosKey key;          // kind key
  uint32_t waitMs = 0;  // kind wait
};

// Parses a key script: whitespace-separated key names (F1..F10, Alt-F1..Alt-F10, Up, Down,
// Left, Right, Home, End, PgUp, PgDn, Ins, Del, Esc, Enter, Backspace), quoted UTF-8 strings
// (typed characters, turned into CP866), wait:MS and shot. False with a message on a bad token.
bool parseKeyScript(std::string_view text, std::vector<ScriptToken>& tokens, std::string& error);
// The key of a script key name; false for an unknown name.
bool scriptKeyByName(std::string_view name, BiosKey& key);

struct HeadlessOptions {
  std::string keysPath;     // the key script file; empty: scriptText is the script
  std::string scriptText;   // the script itself (tests), used when keysPath is empty
  std::string shotsPrefix;  // empty: no screenshots
};

// Creates the headless backend (reading the script), a fresh session with the virtual clock
// at its start; nullptr with a message on failure. There is one headless backend per process.
//
// Keys are handed over one at a time, when the program asks for a key (keyPressed, readKey)
// and the queue is empty; a wait holds the next key back until the virtual clock has moved on
// by its time (delays move it at once, and so does polling with no delay and no key between
// polls, a millisecond a poll, as a run at work polls); a shot is taken when the program next
// asks for a key. When the script is used up and the program asks for a key, the session ends
// with exit code 0; the last screen is written as a shot in every end.
Backend* startHeadless(const HeadlessOptions& options, std::string& error);
// Writes the current screen as the next shot: PREFIX-001.png, PREFIX-002.png, ..., and for
// the text screen PREFIX-NNN.txt as well. Nothing without a prefix.
void writeHeadlessShot();
// Shots written so far in this session.
int headlessShotCount();

// Writes the screen as a PNG file in real pixels (graphics) or 8 x 16 cells (text).
bool writeScreenPng(const Screen& screen, const std::string& path);
// Writes the text screen (page 0) as UTF-8, 25 lines with trailing blanks kept.
bool writeScreenText(const Screen& screen, const std::string& path);

}  // namespace trox

// The headless automation backend: keys from a script, a virtual clock, PNG and text shots.
// It runs trox --headless, and it runs the tests in their own process: the quiet backend in use
// before any other is installed is a headless session with an empty script, to which a test
// appends keys, text, waits and checks while the program runs.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"

namespace trox {

class Backend;
struct Screen;

enum class ScriptTokenKind : uint8_t { key, wait, shot, check, close };
struct ScriptToken {
  ScriptTokenKind kind = ScriptTokenKind::key;
  BiosKey key;                  // kind key
  uint32_t waitMs = 0;          // kind wait
  std::function<void()> check;  // kind check (appended in-process only)
};

// Parses a key script: whitespace-separated key names of the BIOS key table
// (platform/bios_keys.h: F1..F10, Shift-F1.., Alt-F1.., Up, Down, Left, Right, Home, End, PgUp,
// PgDn, Ins, Del, Esc, Enter, Backspace, Tab), quoted UTF-8 strings (typed characters, turned
// into CP866), wait:MS, shot and close (the window's close button). False with a message on a
// bad token.
bool parseKeyScript(std::string_view text, std::vector<ScriptToken>& tokens, std::string& error);

// How long an in-process session lets the program go on asking for keys once the script is
// used up, so that a program waiting for a key that never comes cannot hang a test.
constexpr uint32_t inProcessEndWaitMs = 60000;

struct HeadlessOptions {
  std::string keysPath;     // the key script file; empty: scriptText is the script
  std::string scriptText;   // the script itself, used when keysPath is empty
  std::string shotsPrefix;  // empty: no screenshots
  // Virtual time the program may go on asking for keys once the script is used up, before
  // the session ends with exit code 0; 0 ends it at the first ask (trox --headless).
  uint32_t endWaitMs = 0;
  // Steps of the backend (polls of the keyboard and delays) the session may take before it is
  // stopped as hung, with exit code hungExitCode; 0: no limit. A loop that waits or polls for
  // ever is stopped by it, in virtual time.
  uint32_t stepLimit = 0;
};

constexpr int hungExitCode = 124;

// Starts a fresh session of the headless backend (reading the script), the virtual clock at
// its start, and returns it; nullptr with a message on failure. There is one headless session
// per process: starting one ends the one before.
//
// Keys are handed over one at a time, when the program asks for a key (keyPressed, readKey)
// and the queue is empty; a wait holds the next key back until the virtual clock has moved on
// by its time (delays move it at once, and so does polling with no delay and no key between
// polls, a millisecond a poll, as a run at work polls); a shot is taken and a check run when
// the program next asks for a key, and a close runs the program's close handler then, as the
// real window's close button does. The end wait begins when the program asks for a key and the
// script is used up (all its waits over), and begins anew after any later step. The last
// screen is written as a shot in every end.
Backend* startHeadless(const HeadlessOptions& options, std::string& error);

// The session's script goes on with these steps (in-process sessions).
// Script text as parseKeyScript reads it; false with a message, and nothing appended, on a
// bad token.
bool appendHeadlessScript(std::string_view text, std::string& error);
void appendHeadlessKey(BiosKey key);
void appendHeadlessWait(uint32_t ms);
// A check run when the program next asks for a key, at that point of the script.
void appendHeadlessCheck(std::function<void()> check);
// True when every step has been handed over (its keys may still wait in the queue).
bool headlessScriptUsedUp();
// Drops the steps not handed over yet.
void dropHeadlessScript();

// Virtual milliseconds since the session started.
uint64_t headlessElapsedMs();
// Tones started (any frequency but 0) in this session.
int headlessToneCount();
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

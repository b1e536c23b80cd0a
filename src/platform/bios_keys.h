// The BIOS keys: the one table of the keys the program reads, with the codes the PC keyboard
// BIOS gives for them. Key scripts, the SDL key mapping, the key reader and the screens look
// keys up here by name instead of writing codes out.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

#include "platform/keyboard.h"

namespace trox {

struct BiosKeyRow {
  std::string_view name;  // as key scripts write it; "Shift-" and "Alt-" name the variants
  uint8_t ch;             // the character the key gives; 0 for an extended key
  uint8_t scan;           // the scan code, which follows the 0 of an extended key
  uint8_t shiftScan;      // the extended code with Shift (0: the key has none of its own)
  uint8_t altScan;        // the extended code with Alt (0: the key has none of its own)
};

// Values: IBM PC AT Technical Reference, keyboard BIOS (INT 16h, function 00h): a key that types
// a character gives it with its scan code; a function or cursor key gives character 0 and its
// extended code (F1..F10 59..68, with Shift 84..93, with Alt 104..113).
// clang-format off
//    name        ch  scan shift   alt
inline constexpr BiosKeyRow biosKeys[] = {
    {"F1",         0,   59,   84,  104},
    {"F2",         0,   60,   85,  105},
    {"F3",         0,   61,   86,  106},
    {"F4",         0,   62,   87,  107},
    {"F5",         0,   63,   88,  108},
    {"F6",         0,   64,   89,  109},
    {"F7",         0,   65,   90,  110},
    {"F8",         0,   66,   91,  111},
    {"F9",         0,   67,   92,  112},
    {"F10",        0,   68,   93,  113},
    {"Home",       0,   71,    0,    0},
    {"Up",         0,   72,    0,    0},
    {"PgUp",       0,   73,    0,    0},
    {"Left",       0,   75,    0,    0},
    {"Right",      0,   77,    0,    0},
    {"End",        0,   79,    0,    0},
    {"Down",       0,   80,    0,    0},
    {"PgDn",       0,   81,    0,    0},
    {"Ins",        0,   82,    0,    0},
    {"Del",        0,   83,    0,    0},
    {"Esc",       27,    1,    0,    0},
    {"Enter",     13,   28,    0,    0},
    {"Backspace",  8,   14,    0,    0},
    {"Tab",        9,   15,    0,    0},
};
// clang-format on

enum class KeyShift : uint8_t { none, shift, alt };

// The key a row gives with a shift state; a shift the key has no code of its own for gives the
// plain key (Shift-Up is read as Up).
constexpr BiosKey biosKeyOf(const BiosKeyRow& row, KeyShift shift) {
  if (shift == KeyShift::alt && row.altScan != 0) return BiosKey{row.ch, row.altScan};
  if (shift == KeyShift::shift && row.shiftScan != 0) return BiosKey{row.ch, row.shiftScan};
  return BiosKey{row.ch, row.scan};
}

// The position in biosKeys of a plain key name ("F1", "Esc"); -1 for a name not in the table.
// (A position, not a pointer: GCC with the undefined-behaviour sanitizer does not take a
// pointer comparison as a constant expression.)
constexpr int findBiosKeyIndex(std::string_view name) {
  for (int i = 0; i < int(std::size(biosKeys)); ++i)
    if (biosKeys[i].name == name) return i;
  return -1;
}

// The key of a name: a row's name, or "Shift-" or "Alt-" and the name of a key that has a code
// of its own with that shift ("Alt-F5"); false for any other name. Names are case-sensitive.
constexpr bool findBiosKey(std::string_view name, BiosKey& key) {
  struct Prefix {
    std::string_view text;
    KeyShift shift;
  };
  constexpr Prefix prefixes[] = {{"Shift-", KeyShift::shift}, {"Alt-", KeyShift::alt}};
  KeyShift shift = KeyShift::none;
  for (const Prefix& prefix : prefixes)
    if (name.starts_with(prefix.text)) {
      name.remove_prefix(prefix.text.size());
      shift = prefix.shift;
      break;
    }
  const int i = findBiosKeyIndex(name);
  if (i < 0) return false;
  const BiosKeyRow& row = biosKeys[i];
  if (shift == KeyShift::shift && row.shiftScan == 0) return false;
  if (shift == KeyShift::alt && row.altScan == 0) return false;
  key = biosKeyOf(row, shift);
  return true;
}

// Declared, never defined: a compile-time lookup of a name the table lacks reaches it, and a
// call of a function that is not constexpr stops the compile there.
void keyNameNotInBiosKeys();

// The key of a name, looked up while compiling: a misspelt name does not compile.
consteval BiosKey biosKey(std::string_view name) {
  BiosKey key;
  if (!findBiosKey(name, key)) keyNameNotInBiosKeys();
  return key;
}

// The row of a plain key name, looked up while compiling.
consteval BiosKeyRow biosKeyRow(std::string_view name) {
  const int i = findBiosKeyIndex(name);
  if (i < 0) keyNameNotInBiosKeys();
  return biosKeys[i];
}

}  // namespace trox

// Helpers of the help tests: the editor tests' program state and key script, a message file
// whose record n reads "R<n>", and the text cells of the visible page.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "editor/editor_test_support.h"
#include "help/help.h"
#include "platform/console.h"
#include "session/program_engine.h"
#include "sim/settings.h"
#include "ui/message_file.h"

namespace trox {

constexpr uint8_t titleColours = 0x74;     // red on white
constexpr uint8_t pageColours = 0x1E;      // yellow on blue
constexpr uint8_t choiceColours = 0x1F;    // white on blue
constexpr uint8_t selectedColours = 0x5E;  // yellow on magenta

inline void attachNumberedMessages() {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  for (int n = 1; n <= 1100; ++n) {
    unsigned char record[messageRecordBytes] = {};
    const std::string text = "R" + std::to_string(n);
    record[0] = uint8_t(text.size());
    text.copy(reinterpret_cast<char*>(record + 1), text.size());
    std::fwrite(record, 1, sizeof record, file);
  }
  std::rewind(file);
  attachMessageFile(file);
}

inline void startHelpTest() {
  startEditorForTest();
  attachNumberedMessages();
  resetHelp();
  resetSimSettings(programEngine());
}

// Text of the visible page from an absolute column and row.
inline std::string cellText(int col, int row, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text.push_back(char(consoleCell(0, col + i, row).ch));
  return text;
}
inline uint8_t cellAttr(int col, int row) { return consoleCell(0, col, row).attr; }

// Whether the record's text starts at the cell, in the attribute.
inline ::testing::AssertionResult shows(int record, int col, int row, uint8_t attr) {
  const std::string want = "R" + std::to_string(record);
  const std::string got = cellText(col, row, int(want.size()));
  if (got != want)
    return ::testing::AssertionFailure()
           << "(" << col << ", " << row << ") has \"" << got << "\", not " << want;
  if (cellAttr(col, row) != attr)
    return ::testing::AssertionFailure()
           << want << " at (" << col << ", " << row << ") in attribute " << int(cellAttr(col, row))
           << ", not " << int(attr);
  return ::testing::AssertionSuccess();
}

// Runs the call with the keys; true when it returned after exactly these keys.
template <class F>
::testing::AssertionResult returnsAfter(const std::string& keys, F call) {
  if (!withKeys(keys, call))
    return ::testing::AssertionFailure() << keys << ": still waiting for a key";
  if (!headlessScriptUsedUp() || keyboard.queue.count > 0)
    return ::testing::AssertionFailure() << keys << ": returned before the last key";
  return ::testing::AssertionSuccess();
}

}  // namespace trox

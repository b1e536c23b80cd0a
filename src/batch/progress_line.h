// A one-line progress report on standard error for a person watching long work at a terminal:
// rewritten in place at most five times a second, cleared when the work ends. The commands
// switch it on only when standard error is a terminal and --quiet was not given.
#pragma once

#include <chrono>
#include <string>

namespace trox {

struct ProgressLine {
  bool enabled = false;
  bool written = false;  // a line is on the terminal and must be cleared
  std::chrono::steady_clock::time_point nextLine;
};

extern ProgressLine progressLine;

// Starts a report (or keeps quiet when not enabled); the first line is due at once.
void startProgress(bool enabled);
// True when the report is on and the next line is due.
bool progressDue();
// Writes the line over the last one and schedules the next.
void showProgress(const std::string& text);
// Clears the line and switches the report off.
void endProgress();

// True when standard error is a terminal: the default of the progress report.
bool stderrIsTerminal();

}  // namespace trox

// The progress line on standard error.
#include "batch/progress_line.h"

#include <unistd.h>

#include <cstdio>

namespace trox {

ProgressLine progressLine;

namespace {

constexpr std::chrono::milliseconds lineInterval{200};

}  // namespace

void startProgress(bool enabled) {
  progressLine = ProgressLine{};
  progressLine.enabled = enabled;
  progressLine.nextLine = std::chrono::steady_clock::now();
}

bool progressDue() {
  return progressLine.enabled && std::chrono::steady_clock::now() >= progressLine.nextLine;
}

void showProgress(const std::string& text) {
  // Carriage return and erase to the end of the line: the terminal keeps one line.
  std::fprintf(stderr, "\r%s\033[K", text.c_str());
  std::fflush(stderr);
  progressLine.written = true;
  progressLine.nextLine = std::chrono::steady_clock::now() + lineInterval;
}

void endProgress() {
  if (progressLine.written) {
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
  }
  progressLine = ProgressLine{};
}

bool stderrIsTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace trox

// The entry through the platform: option parsing, backend choice, the clean end of a session.
#include "platform/platform_main.h"

#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/speaker.h"
#include "version.h"

namespace trox {

namespace {

struct PlatformOptions {
  bool headless = false;
  HeadlessOptions headlessOptions;
  std::string soundLog;
  bool memorySet = false;
  uint32_t memoryBytes = 0;
  SdlOptions sdlOptions;
  bool help = false;     // print the usage and end
  bool version = false;  // print the version and end
};

// The whole text must be a decimal number that fits 32 bits, so "", "-1" and "12x" are refused.
// After "12x" value already holds 12; use it only when the result is true.
bool parseNumber(const char* text, uint32_t& value) {
  std::string_view s(text);
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

void printUsage(std::FILE* to) {
  std::fputs(
      "usage: trox [--scale N]\n"
      "       trox --headless [--keys FILE] [--shots PREFIX] [--sound-log FILE] [--memory BYTES]\n"
      "                       [--step-limit N]\n"
      "       trox --help | --version\n"
      "  --scale N         window N times 640 x 400 (1..8)\n"
      "  --headless        no window: keys from the --keys script, virtual clock\n"
      "  --keys FILE       key script of the headless session\n"
      "  --shots PREFIX    screens written as PREFIX-NNN.png (and .txt for the text screen)\n"
      "  --sound-log FILE  every tone change as MS HZ\n"
      "  --memory BYTES    the largest free memory block the program sees\n"
      "  --step-limit N    with --headless: a session past N keyboard polls and delays is\n"
      "                    stopped as hung (exit code 124)\n",
      to);
}

bool parseOptions(int argc, char** argv, PlatformOptions& options) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg(argv[i]);
    bool hasValue = i + 1 < argc;
    uint32_t number = 0;
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg == "--keys" && hasValue) {
      options.headlessOptions.keysPath = argv[++i];
    } else if (arg == "--shots" && hasValue) {
      options.headlessOptions.shotsPrefix = argv[++i];
    } else if (arg == "--sound-log" && hasValue) {
      options.soundLog = argv[++i];
    } else if (arg == "--memory" && hasValue && parseNumber(argv[i + 1], number)) {
      options.memorySet = true;
      options.memoryBytes = number;
      ++i;
    } else if (arg == "--step-limit" && hasValue && parseNumber(argv[i + 1], number) &&
               number >= 1) {
      options.headlessOptions.stepLimit = number;
      ++i;
    } else if (arg == "--scale" && hasValue && parseNumber(argv[i + 1], number) && number >= 1 &&
               number <= 8) {
      options.sdlOptions.scale = int(number);
      ++i;
    } else {
      std::fprintf(stderr, "trox: unknown or incomplete option %s\n", argv[i]);
      return false;
    }
  }
  bool headlessOnly = !options.headlessOptions.keysPath.empty() ||
                      !options.headlessOptions.shotsPrefix.empty() || options.memorySet ||
                      options.headlessOptions.stepLimit > 0;
  if (headlessOnly && !options.headless) {
    std::fputs("trox: --keys, --shots, --memory and --step-limit belong to --headless\n", stderr);
    return false;
  }
  return true;
}

}  // namespace

int runPlatform(int argc, char** argv, int (*programMain)()) {
  PlatformOptions options;
  if (!parseOptions(argc, argv, options)) {
    printUsage(stderr);
    return 2;
  }
  if (options.help) {
    printUsage(stdout);
    return 0;
  }
  if (options.version) {
    std::printf("trox %s\n", troxVersion);
    return 0;
  }
  // Past a file-size limit (ulimit -f, a quota) a write must fail like one on a full disk,
  // which the program reports and survives, instead of the signal ending it.
  std::signal(SIGXFSZ, SIG_IGN);
  resetFiles();
  programDirectory();
  if (options.memorySet) setMemoryBudget(options.memoryBytes);
  std::string error;
  Backend* chosen = nullptr;
  if (options.headless) {
    files.printCommand.clear();  // an automated session never reaches a real printer
    chosen = startHeadless(options.headlessOptions, error);
  } else {
    chosen = startSdl(options.sdlOptions, error);
  }
  if (chosen == nullptr) {
    std::fprintf(stderr, "trox: %s\n", error.c_str());
    return 1;
  }
  setBackend(chosen);
  if (!options.soundLog.empty()) setSoundLog(options.soundLog);
  int exitCode = 0;
  try {
    exitCode = programMain();
    backend().quit(exitCode);
  } catch (const ProgramEnd& end) {
    exitCode = end.exitCode;
  }
  backend().tone(0);
  setBackend(nullptr);
  if (!options.headless) stopSdl();
  return exitCode;
}

}  // namespace trox

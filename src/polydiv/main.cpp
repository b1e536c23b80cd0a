// POLYDIV: divides polynomial A by polynomial B into a series on the console
// and writes the series to "polinom.dat" in the current directory.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "platform/files.h"
#include "polydiv/dialogue.h"
#include "version.h"

namespace {

constexpr const char* usage =
    "usage: polydiv            asks for A, B and the iterations on standard input,\n"
    "                          writes the series to polinom.dat in the current folder\n"
    "       polydiv --help | --version\n";

}  // namespace

int main(int argc, char** argv) {
  // Past a file-size limit the write of polinom.dat fails and is reported.
  std::signal(SIGXFSZ, SIG_IGN);
  trox::useHostFileNames();
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(usage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("polydiv %s\n", trox::troxVersion);
    return 0;
  }
  if (argc > 1) {
    std::fprintf(stderr, "polydiv: unknown option %s\n%s", argv[1], usage);
    return trox::exitUsage;
  }
  trox::PolyDivConsole console;
  console.in = &std::cin;
  console.out = &std::cout;
  console.err = &std::cerr;
  console.clearScreen = isatty(STDOUT_FILENO) == 1;
  console.echoInput = isatty(STDIN_FILENO) == 0;
  return trox::runPolyDiv(console, "polinom.dat");
}

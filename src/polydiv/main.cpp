// POLYDIV: divides polynomial A by polynomial B into a series on the console
// and writes the series to "polinom.dat" in the current directory.
#include <unistd.h>

#include <iostream>

#include "polydiv/dialogue.h"

int main() {
  trox::PolyDivConsole console;
  console.in = &std::cin;
  console.out = &std::cout;
  console.err = &std::cerr;
  console.clearScreen = isatty(STDOUT_FILENO) == 1;
  console.echoInput = isatty(STDIN_FILENO) == 0;
  return trox::runPolyDiv(console, "polinom.dat");
}

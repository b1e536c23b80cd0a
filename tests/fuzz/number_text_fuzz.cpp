// Typed numbers and the 12-character number text: the text of any float has its documented
// form and reads back as a number; typed texts and the command language's numbers read
// without harm and only as finite values.
#include <cmath>
#include <cstring>

#include "freq/command_language.h"
#include "fuzz_support.h"
#include "ui/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace trox;
  const std::string text = inputText(data, size);
  float value = 0;
  if (parseTypedNumber(text, value)) FUZZ_CHECK(std::isfinite(value));
  int failPosition = 0;
  if (convertNumberText(text, value, failPosition)) {
    FUZZ_CHECK(std::isfinite(value));
  } else {
    FUZZ_CHECK(failPosition >= 1 && failPosition <= int(text.size()) + 1);
  }
  if (size >= 4) {
    float x = 0;
    std::memcpy(&x, data, 4);
    const std::string shown = formatNumber(x);
    if (x == 0) {
      FUZZ_CHECK(shown == " 0.0");
    } else {
      FUZZ_CHECK(shown.size() == 12);
    }
    const std::size_t first = shown.find_first_not_of(' '), last = shown.find_last_not_of(' ');
    float read = 0;
    if (std::isfinite(x))
      FUZZ_CHECK(parseTypedNumber(shown.substr(first, last - first + 1), read));
  }
  return 0;
}

// What the fuzz targets share: a check that stops the run on a broken promise, the quiet host
// of their engines, and the input as a text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/engine_host.h"

namespace trox {

// A promise of the code under test that the input broke: libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                    \
  do {                                                                           \
    if (!(condition)) {                                                          \
      std::fprintf(stderr, "%s:%d: %s does not hold\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                              \
    }                                                                            \
  } while (0)

// An engine host that shows nothing and never asks the user; an internal error is a finding.
class FuzzHost : public EngineHost {
 public:
  [[noreturn]] void internalError(int code, int number) override {
    std::fprintf(stderr, "internal error %d (%d)\n", code, number);
    std::abort();
  }
};

inline std::string inputText(const uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace trox

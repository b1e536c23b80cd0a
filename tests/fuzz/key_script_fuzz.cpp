// The key script parser on any text: it ends, and a bad token comes with its message.
#include "fuzz_support.h"
#include "platform/headless/headless_backend.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace trox;
  std::vector<ScriptToken> tokens;
  std::string error;
  if (!parseKeyScript(inputText(data, size), tokens, error)) FUZZ_CHECK(!error.empty());
  return 0;
}

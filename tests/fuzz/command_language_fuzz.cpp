// The frequency command language on any lines, typed key by key as the screen takes them, over
// a model of every kind of transfer-function block (one of them a type 1 of degree 15 whose
// coefficients come from the input); every plot or show outcome gets its response on the
// screen's grid and over extreme ranges, in both modes.
#include <cmath>
#include <cstring>

#include "engine/engine.h"
#include "freq/command_language.h"
#include "freq/frequency_response.h"
#include "fuzz_support.h"
#include "model/model_store.h"

namespace trox {
namespace {

void addBlock(Engine& engine, int type, std::vector<float> params, int input1) {
  BlockNode block;
  block.type = int16_t(type);
  block.input1 = int16_t(input1);
  block.params = std::move(params);
  appendBlock(engine, block);
}

// The model: a source, then the transfer-function types in a chain, a type 1 last whose 32
// coefficients are the first 128 bytes of the input (zero where it is shorter).
void buildModel(Engine& engine, const uint8_t* data, std::size_t size) {
  addBlock(engine, 13, {1}, 0);
  const std::vector<std::vector<float>> params = {
      {}, {2, 0}, {1, 0.5f, 0}, {1, 0.2f, 0.7f, 0, 0}, {1, 2, 0.5f, 0}, {1, 0.3f, 0},
      {1, 0.5f, 2, 0, 0}, {1, 0.5f, 0, 0}, {1, 0.4f, 0.3f, 0, 0, 0}, {1, 2, 0.5f, 0.7f, 0, 0}};
  for (int type = 2; type <= 10; ++type) addBlock(engine, type, params[type - 1], blockCount(engine));
  addBlock(engine, 12, {1, 0.5f, 0}, blockCount(engine));
  addBlock(engine, 43, {3}, blockCount(engine));
  std::vector<float> tf(2 + 16 + 16 + 15, 0.0f);
  tf[0] = 15;
  tf[1] = 15;
  for (std::size_t k = 0; k < 32; ++k) {
    float c = 1;
    if (4 * k + 4 <= size) std::memcpy(&c, data + 4 * k, 4);
    tf[2 + k] = c;
  }
  addBlock(engine, 1, tf, blockCount(engine));
}

void respond(Engine& engine, const TransferFunction& w) {
  FrequencyResponse response;
  for (ResponseMode mode : {responseLfc, responseNyquist}) {
    frequencyResponseOverRange(engine, w, maxResponsePoints, mode, response);
    frequencyResponse(w, 2, 1e-30f, 1e30f, mode, response);
    frequencyResponse(w, 7, 3.4e38f, 3.4e38f, mode, response);
    for (int i = 0; i < response.count; ++i)
      FUZZ_CHECK(!std::isnan(response.first[i]) && !std::isnan(response.second[i]));
  }
}

}  // namespace
}  // namespace trox

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace trox;
  FuzzHost host;
  Engine engine{host};
  buildModel(engine, data, size);
  const std::string text = inputText(data, size);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line;
    for (std::size_t i = start; i < end && appendCommandChar(engine, line, text[i]); ++i) {
    }
    const CommandOutcome outcome = executeCommandLine(engine, line);
    if (outcome.kind == commandPlot || outcome.kind == commandShow) {
      FUZZ_CHECK(isFiniteTransferFunction(outcome.function));
      respond(engine, outcome.function);
    }
    start = end + 1;
  }
  return 0;
}

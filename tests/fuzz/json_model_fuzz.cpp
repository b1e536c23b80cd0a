// The JSON model reader on any text: an accepted model is written back as JSON that reads as
// the same text again, and fits the model file.
#include "batch/model_json.h"
#include "engine/engine.h"
#include "fuzz_support.h"
#include "model/model_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace trox;
  std::vector<BlockNode> blocks;
  std::vector<LinkSegment> links;
  std::string problem;
  if (!modelFromJson(inputText(data, size), blocks, links, problem)) {
    FUZZ_CHECK(!problem.empty());
    return 0;
  }
  FuzzHost host;
  Engine engine{host};
  engine.modelStore.blocks = blocks;
  engine.modelStore.links = links;
  const std::string text = modelJsonText(modelJson(engine.modelStore));
  std::vector<BlockNode> again;
  std::vector<LinkSegment> againLinks;
  FUZZ_CHECK(modelFromJson(text, again, againLinks, problem));
  engine.modelStore.blocks = again;
  engine.modelStore.links = againLinks;
  FUZZ_CHECK(modelJsonText(modelJson(engine.modelStore)) == text);
  if (!blocks.empty()) FUZZ_CHECK(modelFitsFile(engine));
  return 0;
}

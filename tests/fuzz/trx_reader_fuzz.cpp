// The .TRX reader on any bytes: a refused file changes nothing; an accepted one prepares
// without harm and is written back to an image that reads as the same model.
#include <cstring>
#include <span>

#include "engine/engine.h"
#include "fuzz_support.h"
#include "model/model_file.h"
#include "sim/prepare.h"

namespace trox {
namespace {

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool sameModel(const std::vector<BlockNode>& a, const std::vector<BlockNode>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].type != b[i].type || a[i].input1 != b[i].input1 || a[i].input2 != b[i].input2 ||
        a[i].x != b[i].x || a[i].y != b[i].y || a[i].params.size() != b[i].params.size())
      return false;
    for (std::size_t k = 0; k < a[i].params.size(); ++k)
      if (!sameBits(a[i].params[k], b[i].params[k])) return false;
  }
  return true;
}

}  // namespace
}  // namespace trox

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace trox;
  std::vector<BlockNode> blocks;
  std::vector<LinkSegment> links;
  if (!decodeModel(std::span<const uint8_t>(data, size), blocks, links)) {
    FUZZ_CHECK(blocks.empty() && links.empty());
    return 0;
  }
  FuzzHost host;
  Engine engine{host};
  engine.modelStore.blocks = blocks;
  engine.modelStore.links = links;
  FUZZ_CHECK(modelFitsFile(engine));
  const std::vector<uint8_t> image = encodeModel(engine);
  std::vector<BlockNode> again;
  std::vector<LinkSegment> againLinks;
  FUZZ_CHECK(decodeModel(image, again, againLinks));
  FUZZ_CHECK(sameModel(blocks, again) && links.size() == againLinks.size());
  FUZZ_CHECK(encodeModel(engine) == image);
  prepareModel(engine);
  return 0;
}

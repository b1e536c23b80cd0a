// Model list operations and the renumbering rule of block deletion.
#include "model/model_store.h"

#include <algorithm>
#include <cstdlib>

#include "engine/engine.h"
#include "model/engine_host.h"

namespace trox {

void resetModel(Engine& engine) { engine.modelStore = ModelStore{}; }

int blockCount(Engine& engine) { return static_cast<int>(engine.modelStore.blocks.size()); }

int linkCount(Engine& engine) { return static_cast<int>(engine.modelStore.links.size()); }

BlockNode& getBlock(Engine& engine, int n) {
  if (n < 1 || n > blockCount(engine)) {
    engine.host.internalError(100, n);
    std::abort();  // the host ends the program; never go on with a bad number
  }
  return engine.modelStore.blocks[n - 1];
}

void appendBlock(Engine& engine, BlockNode block) {
  engine.modelStore.blocks.push_back(std::move(block));
}

void appendLink(Engine& engine, const LinkSegment& segment) {
  engine.modelStore.links.push_back(segment);
}

int16_t renumberedReference(int16_t reference, int n) {
  if (reference == n) return 0;
  return reference > n ? static_cast<int16_t>(reference - 1) : reference;
}

void removeBlock(Engine& engine, int n) {
  getBlock(engine, n);
  ModelStore& model = engine.modelStore;
  model.blocks.erase(model.blocks.begin() + (n - 1));
  for (BlockNode& block : model.blocks) {
    block.input1 = renumberedReference(block.input1, n);
    block.input2 = renumberedReference(block.input2, n);
  }
  std::erase_if(model.links, [n](const LinkSegment& s) { return s.sourceBlock == n; });
  for (LinkSegment& segment : model.links) {
    if (segment.sourceBlock > n) --segment.sourceBlock;
  }
  // A switched-off window (-m) keeps its block through the renumbering too.
  for (int16_t& result : model.resultBlock) {
    result = result >= 0 ? renumberedReference(result, n)
                         : static_cast<int16_t>(-renumberedReference(int16_t(-result), n));
  }
}

void clearModel(Engine& engine) {
  engine.modelStore.blocks.clear();
  engine.modelStore.links.clear();
  engine.modelStore.resultBlock[0] = engine.modelStore.resultBlock[1] = 0;
}

}  // namespace trox

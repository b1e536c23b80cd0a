// Model list operations and the renumbering rule of block deletion.
#include "model/model_store.h"

#include <algorithm>
#include <cstdlib>

#include "model/engine_host.h"

namespace trox {

ModelStore modelStore;

void resetModel() { modelStore = ModelStore{}; }

int blockCount() { return static_cast<int>(modelStore.blocks.size()); }

int linkCount() { return static_cast<int>(modelStore.links.size()); }

BlockNode& getBlock(int n) {
  if (n < 1 || n > blockCount()) {
    engineHost.internalError(100, n);
    std::abort();  // the host ends the program; never go on with a bad number
  }
  return modelStore.blocks[n - 1];
}

void appendBlock(BlockNode block) { modelStore.blocks.push_back(std::move(block)); }

void appendLink(const LinkSegment& segment) { modelStore.links.push_back(segment); }

namespace {

// The reference rule: n itself becomes 0, numbers above n move down by one.
int16_t renumbered(int16_t reference, int n) {
  if (reference == n) return 0;
  return reference > n ? static_cast<int16_t>(reference - 1) : reference;
}

}  // namespace

void deleteBlock(int n) {
  getBlock(n);
  modelStore.blocks.erase(modelStore.blocks.begin() + (n - 1));
  for (BlockNode& block : modelStore.blocks) {
    block.input1 = renumbered(block.input1, n);
    block.input2 = renumbered(block.input2, n);
  }
  std::erase_if(modelStore.links, [n](const LinkSegment& s) { return s.sourceBlock == n; });
  for (LinkSegment& segment : modelStore.links) {
    if (segment.sourceBlock > n) --segment.sourceBlock;
  }
  for (int16_t& result : modelStore.resultBlock) {
    if (result >= 0) result = renumbered(result, n);
  }
}

void clearModel() {
  modelStore.blocks.clear();
  modelStore.links.clear();
  modelStore.resultBlock[0] = modelStore.resultBlock[1] = 0;
}

}  // namespace trox

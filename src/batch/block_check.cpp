// Checking a block before it enters the model.
#include "batch/block_check.h"

#include "model/catalogue.h"
#include "sim/prepare.h"

namespace trox {
namespace {

constexpr int catalogueParamLimit = 7;

bool inputFits(int input, int blockCount) { return input >= 0 && input <= blockCount; }

BlockFault transferFunctionFault(const BlockNode& block) {
  int nb = 0, na = 0;
  if (!transferDegrees(block.params.data(), block.paramCount(), nb, na) ||
      block.paramCount() != nb + 2 * na + 5) {
    return BlockFault::paramCount;
  }
  return block.params[std::size_t(nb) + 3] == 0.0f ? BlockFault::params : BlockFault::none;
}

BlockFault tableFault(const BlockNode& block) {
  const int count = block.paramCount();
  if (count < 2 || count % 2 != 0) return BlockFault::paramCount;
  const float* x = block.params.data();
  for (int i = 1; i < count / 2; ++i) {
    if (!(x[i - 1] <= x[i])) return BlockFault::params;
  }
  return BlockFault::none;
}

}  // namespace

BlockFault blockFault(const BlockNode& block, int blockCount) {
  if (block.type < 1 || block.type > blockTypeCount) return BlockFault::type;
  if (!inputFits(block.input1, blockCount) || !inputFits(block.input2, blockCount) ||
      (block.input2 != 0 && !isTwoInputType(block.type)) ||
      (isSourceType(block.type) && block.input1 != 0)) {
    return BlockFault::input;
  }
  switch (block.type) {
    case 1:
      return transferFunctionFault(block);
    case 52:
      return tableFault(block);
    case 40:
    case 41:
      return block.paramCount() == 1 ? BlockFault::none : BlockFault::paramCount;
    default:
      return block.paramCount() <= catalogueParamLimit ? BlockFault::none : BlockFault::paramCount;
  }
}

const char* blockFaultName(BlockFault fault) {
  switch (fault) {
    case BlockFault::type:
      return "type";
    case BlockFault::input:
      return "input";
    case BlockFault::paramCount:
      return "param_count";
    case BlockFault::params:
      return "params";
    case BlockFault::none:
      break;
  }
  return "";
}

}  // namespace trox

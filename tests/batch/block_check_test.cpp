#include "batch/block_check.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace trox {
namespace {

BlockNode block(int16_t type, int16_t input1, int16_t input2, std::vector<float> params) {
  BlockNode node;
  node.type = type;
  node.input1 = input1;
  node.input2 = input2;
  node.params = std::move(params);
  return node;
}

TEST(BlockCheck, NamesTheFirstFaultOfABlockInAModelOfThreeBlocks) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    BlockNode node;
    BlockFault fault;
  };
  const Case cases[] = {
      {"gain fed by block 3", block(43, 3, 0, {2}), BlockFault::none},
      {"type 0", block(0, 0, 0, {}), BlockFault::type},
      {"type 53", block(53, 0, 0, {}), BlockFault::type},
      {"input beyond the model", block(43, 4, 0, {2}), BlockFault::input},
      {"negative input", block(43, -1, 0, {2}), BlockFault::input},
      {"second input on a gain", block(43, 1, 2, {2}), BlockFault::input},
      {"second input on a sum", block(24, 1, 2, {}), BlockFault::none},
      {"input on a source", block(13, 1, 0, {1}), BlockFault::input},
      {"eight values on a lag", block(3, 1, 0, {1, 1, 1, 1, 1, 1, 1, 1}), BlockFault::paramCount},
      {"running minimum without its value", block(40, 1, 0, {}), BlockFault::paramCount},
      {"1 / (0.5 s + 1)", block(1, 1, 0, {0, 1, 1, 1, 0.5f, 0, 0}), BlockFault::none},
      {"transfer function one value short", block(1, 1, 0, {0, 1, 1, 1, 0.5f, 0}),
       BlockFault::paramCount},
      {"transfer function with nb > na", block(1, 1, 0, {2, 1, 1, 1, 1, 1, 0}),
       BlockFault::paramCount},
      {"transfer function with a0 = 0", block(1, 1, 0, {0, 1, 1, 0, 0.5f, 0, 0}),
       BlockFault::params},
      {"table with an odd count", block(52, 1, 0, {0, 1, 2}), BlockFault::paramCount},
      {"table with equal x", block(52, 1, 0, {0, 1, 1, 5, 6, 7}), BlockFault::none},
      {"table with decreasing x", block(52, 1, 0, {0, 2, 1, 5, 6, 7}), BlockFault::params},
      {"table with a NaN x", block(52, 1, 0, {0, nan, 5, 6}), BlockFault::params},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(blockFault(c.node, 3), c.fault) << c.what;
  }
}

}  // namespace
}  // namespace trox

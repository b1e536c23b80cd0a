// The editor's shared state and diagram geometry.
#include "editor/editor_state.h"

#include <gtest/gtest.h>

#include "editor_test_support.h"

namespace trox {
namespace {

class EditorStateTest : public ::testing::Test {
 protected:
  void SetUp() override { startEditorForTest(); }
};

TEST_F(EditorStateTest, BlockSteppedPastEitherEndWrapsRound) {
  for (int i = 0; i < 3; ++i) addBlock(43, 100 + 60 * i, 60, {1});
  struct Case {
    int n, wrapped;
  };
  // Every number below 1 gives the last block, so -1 gives 3, not the 2 that modulo arithmetic
  // would give; 4, one past the end, gives 1.
  const Case cases[] = {{0, 3}, {-1, 3}, {1, 1}, {2, 2}, {3, 3}, {4, 1}};
  for (const Case& c : cases) EXPECT_EQ(wrapBlock(c.n), c.wrapped) << c.n;
}

}  // namespace
}  // namespace trox

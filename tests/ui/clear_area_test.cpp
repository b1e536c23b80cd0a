/*
 * Lights a block in the top-left corner, sets an unrelated view port, clears a small rectangle and
 * then counts pixels and reads the view port back.
 */
#include "ui/clear_area.h"

#include <gtest/gtest.h>

#include "platform/graphics.h"
#include "ui_test_support.h"

namespace trox {
namespace {

using ClearArea = ToolkitTest;

TEST_F(ClearArea, ClearsOnlyTheRectangleAndKeepsTheViewPort) {
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x) putPixel(int16_t(x), int16_t(y), 15);
  setViewPort(50, 10, 200, 100, false);
  clearArea(10, 5, 19, 14);  // screen coordinates, not the view port's
  EXPECT_EQ(litPixels(10, 5, 19, 14), 0);
  // Both corners belong to the rectangle: 10 to 19 by 5 to 14 is 100 pixels.
  EXPECT_EQ(litPixels(0, 0, 99, 49), 100 * 50 - 10 * 10) << "nothing outside is cleared";
  const ViewPort port = getViewSettings();
  EXPECT_EQ(port.x1, 50);
  EXPECT_EQ(port.y1, 10);
  EXPECT_EQ(port.x2, 200);
  EXPECT_EQ(port.y2, 100);
  EXPECT_FALSE(port.clip);
}

}  // namespace
}  // namespace trox

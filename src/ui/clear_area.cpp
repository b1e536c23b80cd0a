// Clearing a rectangle through a view port of its own.
#include "ui/clear_area.h"

#include <cstdint>

#include "platform/graphics.h"

namespace trox {

void clearArea(int x1, int y1, int x2, int y2) {
  const ViewPort previous = getViewSettings();
  setViewPort(int16_t(x1), int16_t(y1), int16_t(x2), int16_t(y2), true);
  clearViewPort();
  setViewPort(previous.x1, previous.y1, previous.x2, previous.y2, previous.clip);
}

}  // namespace trox

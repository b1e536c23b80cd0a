// The choice of a block with Left and Right, as every screen that picks blocks makes it.
#pragma once

#include <cstdint>
#include <functional>

#include "model/key_code.h"

namespace trox {

// Blinks block `cursor` (brought into view) and reads keys until one that is not Left or Right;
// those step the cursor to the block before or after it, wrapping at the ends, after
// leave(block) has put back the look of the block left. Returns that key, with cursor the block
// it was pressed on. The model must have a block.
KeyCode pickBlockKey(int16_t& cursor, const std::function<void(int block)>& leave = {});

}  // namespace trox

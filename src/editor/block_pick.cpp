// pickBlockKey: the Left/Right block choice.
#include "editor/block_pick.h"

#include "editor/diagram.h"
#include "editor/editor_state.h"
#include "ui/key_reader.h"

namespace trox {

KeyCode pickBlockKey(int16_t& cursor, const std::function<void(int block)>& leave) {
  for (;;) {
    cursor = wrapBlock(cursor);
    showBlock(cursor, 2);
    const KeyCode key = readKeyCode();
    if (key != keyLeft && key != keyRight) return key;
    if (leave) leave(cursor);
    cursor = int16_t(cursor + (key == keyLeft ? -1 : 1));
  }
}

}  // namespace trox

// Block editing: the picked block blinks until a key says what to do with it.
#include "editor/block_edit.h"

#include "editor/block_pick.h"
#include "editor/diagram.h"
#include "editor/editor_state.h"
#include "editor/parameter_entry.h"
#include "editor/pen.h"
#include "model/model_store.h"
#include "platform/graphics.h"
#include "session/program_engine.h"
#include "sim/derived_data.h"
#include "ui/error_report.h"
#include "ui/key_reader.h"
#include "ui/menu_bar.h"
#include "ui/saved_image.h"
#include "ui/text_screen_switch.h"

namespace trox {
namespace {

// Runs the pick loop of block editing: the chosen block blinks until a key is waiting, and that
// key steps to a neighbour, deletes the block, opens its parameters or leaves. The choice lives in
// editor.selectedBlock, so it survives from one call to the next. The menu label stays inverted
// while the loop runs.
void showEditLabel(bool inverted) {
  putSaved(menuBar.editLabelImage, menuBar.editLabelX, 0, inverted ? notPut : copyPut);
}

void editParameters(int n) {
  BlockNode& block = getBlock(programEngine(), n);
  std::vector<float> params = block.params;
  enterTextScreen();
  const bool changed = parameterEntry(block.type, params, true);
  leaveTextScreen();
  if (!changed) return;
  const bool resized = params.size() != block.params.size();
  getBlock(programEngine(), n).params = std::move(params);
  programEngine().modelStore.modelSaved = false;
  // The prepared simulation holds the old array of a transfer function or a table.
  if (resized || block.type == 1 || block.type == 52) markModelChanged(programEngine());
}

}  // namespace

void blockEdit() {
  if (const int n = blockUnderCursor(); n != 0)
    editor.selectedBlock = int16_t(n);
  else if (blockCount(programEngine()) == 0) {
    reportError(28);
    return;
  }
  if (pen.penActive) penEnd();
  showEditLabel(true);
  while (blockCount(programEngine()) > 0) {
    const KeyCode key = pickBlockKey(editor.selectedBlock);
    if (key == keyDel) {
      deleteBlockAndRedraw(editor.selectedBlock);
    } else if (key == keyEnter) {
      editParameters(editor.selectedBlock);
      break;
    } else if (key == keyEsc) {
      break;
    }
  }
  showEditLabel(false);
}

}  // namespace trox

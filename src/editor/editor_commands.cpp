// The editor's command table and hooks.
#include "editor/editor_commands.h"

#include "editor/block_edit.h"
#include "editor/diagram.h"
#include "editor/disk_menu.h"
#include "editor/editor_state.h"
#include "editor/palette.h"
#include "editor/pen.h"
#include "ui/menu_bar.h"

namespace trox {
namespace {

bool penIsActive() { return pen.penActive; }

}  // namespace

const EditorCommand editorCommands[6] = {
    {keyF2, blockSelection}, {keyF3, penToggle},        {keyF4, blockEdit},
    {keyF5, diskMenu},       {keyF6, togglePalettePin}, {keyEsc, exitCommandWithSaveOffer},
};

void wireEditorHooks() { menuBar.penActive = penIsActive; }

void resetEditorState() {
  resetEditor();
  resetPen();
  resetPalette();
}

}  // namespace trox

// The disk menu, Save, Load and the exit command. The file work is the model file's
// (saveModelFile, loadModelFile); this is the dialogue around it.
//
// A bad model file does not end the program: the loader checks the whole file before it
// touches the model, so the model in memory is as before, and ending would only throw away
// the model and the settings of this session. For the same reason the "Y" of Load's warning
// only agrees to lose the model: it goes when the new one has been read whole, and a
// cancelled name, a missing or a bad file keep it.
#include "editor/disk_menu.h"

#include <string>

#include "editor/diagram.h"
#include "editor/pen.h"
#include "model/model_store.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/keyboard.h"
#include "platform/platform_main.h"
#include "session/model_disk.h"
#include "session/program_engine.h"
#include "sim/derived_data.h"
#include "ui/choice_menu.h"
#include "ui/error_report.h"
#include "ui/file_name_entry.h"
#include "ui/framed_window.h"
#include "ui/glyph_text.h"
#include "ui/info_box.h"
#include "ui/key_reader.h"
#include "ui/message_file.h"
#include "ui/sounds.h"

namespace trox {
namespace {

// A one-line message box centred on the screen, wide enough for its text.
void centredMessage(const std::string& text) {
  const int16_t width = int16_t(8 * int(text.size()) + 12);
  const int16_t x1 = int16_t((640 - width) / 2);
  const int16_t x2 = int16_t(x1 + width);
  SavedImage box = openFramedWindow(x1, 104, x2, 128);
  drawText(int16_t(x1 + 6), 112, text);
  alarmSound();
  waitAnyKey();
  closeFramedWindow(box, x1, 104);
}

std::string askFileName() {
  std::string name;
  SavedImage box;
  int16_t boxX = 0, boxY = 0;
  uint32_t size = 0;
  fileNameEntry(name, box, boxX, boxY, size);
  closeFramedWindow(box, boxX, boxY);
  return name;
}

[[noreturn]] void endSession() {
  closeGraph();
  textColor(15);
  textBackground(0);
  endProgram(0);
}

}  // namespace

bool saveCommand() {
  if (blockCount(programEngine()) == 0) {
    SavedImage box = openFramedWindow(160, 104, 496, 128);
    drawText(166, 110, getRecord(51));
    alarmSound();
    waitAnyKey();
    closeFramedWindow(box, 160, 104);
    return false;
  }
  const std::string name = askFileName();
  if (name.empty()) return false;
  if (saveModelFile(programEngine(), name)) return true;
  centredMessage(getRecord(saveFailedRecord) + name + "\".");
  return false;
}

void loadCommand() {
  const bool hadBlocks = blockCount(programEngine()) > 0;
  if (hadBlocks) {
    SavedImage box = openFramedWindow(160, 104, 496, 128);
    uint8_t key = 0;
    while (key != 'Y' && key != 'N') {
      drawText(166, 110, getRecord(53));
      drawText(230, 118, getRecord(54));
      alarmSound();
      key = readUpperKey();
    }
    if (key == 'N') {
      closeFramedWindow(box, 160, 104);
      return;
    }
    drawText(482, 118, "Y");
    closeFramedWindow(box, 160, 104);
  }
  const std::string name = askFileName();
  if (name.empty()) return;
  switch (loadModelFile(programEngine(), name)) {
    case LoadOutcome::loaded: {
      // Nothing prepared may outlive the model it was built from. Loading leaves modelSaved,
      // except that a model with blocks it replaced counts as lost unsaved.
      if (hadBlocks) {
        markModelChanged(programEngine());
      } else {
        discardDerivedData(programEngine());
      }
      break;
    }
    case LoadOutcome::cannotOpen:
      centredMessage(getRecord(47) + name + "\".");
      break;
    case LoadOutcome::badFile: {
      SavedImage box = openFramedWindow(160, 104, 496, 128);
      drawText(166, 110, getRecord(55) + name + "\".");
      drawText(166, 118, getRecord(21));
      reportError(1);
      waitAnyKey();
      closeFramedWindow(box, 160, 104);
      break;
    }
  }
}

void diskMenu() {
  if (pen.penActive) penEnd();
  ChoiceMenuState menu;
  menu.current = blockCount(programEngine()) > 0 ? 1 : 2;
  bool loaded = false;
  for (;;) {
    const int16_t choice = choiceMenu(400, 120, menu, 895, 5, 2);
    if (choice == -1) {
      infoBox(0, 0, 907, 6);
      continue;
    }
    if (choice == -2) {
      infoBox(0, 0, 900, 7);
      continue;
    }
    if (choice == 1) saveCommand();
    if (choice == 2) {
      loadCommand();
      loaded = true;
    }
    break;
  }
  closeChoiceMenu(menu, 400, 120);
  if (loaded) redrawDiagram();
}

void exitCommandWithSaveOffer() {
  if (blockCount(programEngine()) == 0 || programEngine().modelStore.modelSaved) endSession();
  ChoiceMenuState menu;
  menu.current = 2;
  for (;;) {
    const int16_t choice = choiceMenu(200, 80, menu, 427, 5, 2);
    if (choice < 0) continue;
    if (choice == 2) endSession();
    if (choice == 1) {
      closeChoiceMenu(menu, 200, 80);
      // The pen's pending segment (a placed block's output stub) belongs to the model saved.
      if (pen.penActive) penEnd();
      // Only a model that is safely on disk is left behind; a cancelled name or a failed
      // write brings the user back to the editor with the model.
      if (saveCommand()) endSession();
      return;
    }
    closeChoiceMenu(menu, 200, 80);
    return;
  }
}

}  // namespace trox

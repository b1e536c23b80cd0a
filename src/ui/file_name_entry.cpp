// The file-name entry box (120, 170)-(520, 191).
#include "ui/file_name_entry.h"

#include "platform/graphics.h"
#include "ui/cp866_text.h"
#include "ui/framed_window.h"
#include "ui/glyph_text.h"
#include "ui/info_box.h"
#include "ui/line_editor.h"

namespace trox {

// Reads a file name in a framed box that stays open for the caller, then completes and redraws it:
// "model" becomes "MODEL.TRX", "a.dat" becomes "A.DAT", and an empty name stays empty.
std::string completeFileName(std::string name) {
  if (!name.empty() && name.find('.') == std::string::npos) name += ".TRX";
  for (char& ch : name)
    if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
  return name;
}

void fileNameEntry(std::string& name, SavedImage& savedImage, int16_t& boxX, int16_t& boxY,
                   uint32_t& imageSize) {
  imageSize = trox::imageSize(120, 170, 520, 191);
  savedImage = openFramedWindow(120, 170, 520, 191);
  boxX = 120;
  boxY = 170;
  drawText(130, 177, cp866(" Введите имя файла: "));
  KeyCode k = keyOther;
  for (;;) {
    lineEditor(290, 177, name, k, 28);
    if (k != keyF1) break;
    infoBox(0, 0, 914, 8);
  }
  // ESC gives up the entry, whatever was typed: the callers then do nothing.
  if (k == keyEsc) name.clear();
  name = completeFileName(name);
  drawText(290, 177, name);
}

}  // namespace trox

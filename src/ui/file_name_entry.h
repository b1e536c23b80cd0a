// The file-name entry of the disk commands: a box at the bottom of the screen with the line
// editor, F1 help on file names, ".TRX" for a name without a point, capitals.
#pragma once

#include <cstdint>
#include <string>

#include "ui/saved_image.h"

namespace trox {

// Asks for a file name; returns it completed (empty when the user gave none or left with ESC)
// and leaves the box open: the caller closes it like a framed window at (boxX, boxY).
void fileNameEntry(std::string& name, SavedImage& savedImage, int16_t& boxX, int16_t& boxY,
                   uint32_t& imageSize);
// ".TRX" appended to a non-empty name without a point, Latin a..z in capitals.
std::string completeFileName(std::string name);

}  // namespace trox

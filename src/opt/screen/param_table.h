// F6 of the optimisation screen: the parameter table, in which the user marks block parameters
// for the search by giving them a minimum different from their maximum.
#pragma once

#include <cstdint>
#include <string>

namespace trox {

// The parameters of block b the table offers: all, but the last starting value of a transfer
// function (type 1); none for the running minimum and maximum (types 40, 41).
int offeredParamCount(int b);
// Rows the table shows: at most 23.
int tableRowCount(int offered);

// Position of entry (b, m) in OptParamTable, -1 when the parameter is not marked.
int findOptEntry(int b, int m);

// What giving parameter (b, m) these limits did to the table.
enum class LimitsOutcome : uint8_t {
  unchanged,  // not marked, and the limits are equal
  added,      // marked now
  updated,    // was marked, new limits stored
  removed,    // was marked, equal limits unmark it (the last entry takes its place)
  tableFull,  // would be an 11th parameter: nothing added
};
LimitsOutcome setParamLimits(int b, int m, float minimum, float maximum);

// A table number: its number text, but 0 as " 0.000000000" so that every column is 12 wide.
std::string tableNumberText(float x);

// Top-left corner of a table box of this size for a block whose picture starts at blockLeft and
// ends at pictureBottom (top + picture height): moved in where it would leave the screen.
struct BoxOrigin {
  int16_t x = 0, y = 0;
};
BoxOrigin tableBoxOrigin(int blockLeft, int pictureBottom, int width, int height);

// The command.
void parameterTable();

}  // namespace trox

// Catalogue tables of the 52 block types.
#include "model/catalogue.h"

namespace trox {

// Answers questions about block types from constants, with no state that changes at run time. The
// predicates and the state count accept any number and give false or 0 for one they don't list.
// Parameter names take two steps: ParamNameIndex turns type and position into a name number, which
// ParamNameTable turns into text.
bool isSourceType(int type) { return type >= 13 && type <= 22; }

bool isTwoInputType(int type) {
  switch (type) {
    case 23: case 24: case 25: case 26: case 37: case 38: case 42:
      return true;
    default:
      return false;
  }
}

int fixedStateCount(int type) {
  switch (type) {
    case 2: case 3: case 5: case 6: case 11: case 12:
      return 1;
    case 4: case 7: case 8: case 10:
      return 2;
    case 9:
      return 3;
    default:
      return 0;
  }
}

// Owning states is not enough to be listed: types 5, 6, 10 and 12 have fixed states but are
// absent.
bool isNoFeedthroughType(int type) {
  switch (type) {
    case 2: case 3: case 4: case 7: case 8: case 9: case 11:
      return true;
    default:
      return false;
  }
}

const std::array<const char*, 21> ParamNameTable = {
    "",     "K   ", "T   ", "T1  ", "T2  ", "D   ", "Y0  ", "Y1  ", "Y2  ", "Xmin", "Xmax",
    "Ymin", "Ymax", "x1  ", "x2  ", "x3  ", "x4  ", "k1  ", "k2  ", "w   ", "m0  "};

namespace {

// Name numbers of ParamNameTable.
enum : uint8_t { K = 1, T, T1, T2, D, Y0, Y1, Y2, Xmin, Xmax, Ymin, Ymax, x1, x2, x3, x4, k1, k2, w, m0 };

// Positions not filled stay 0, the empty name. Type 8 becomes 1, 2, 6, 7, 0, 0, 0, which reads K,
// T, Y0, Y1 and three blanks. Row 0 is unused padding so that types index directly.
constexpr std::array<std::array<uint8_t, 7>, blockTypeCount + 1> makeParamNameIndex() {
  std::array<std::array<uint8_t, 7>, blockTypeCount + 1> table{};
  table[2] = {K, Y0};
  table[3] = table[6] = table[12] = {K, T, Y0};
  table[4] = {K, T, D, Y0, Y1};
  table[5] = {K, T1, T2, Y0};
  table[7] = {K, T1, T2, Y0, Y1};
  table[8] = {K, T, Y0, Y1};
  table[9] = {K, T, D, Y0, Y1, Y2};
  table[10] = {K, T1, T, D, Y0, Y1};
  table[11] = {Y0};
  for (int type : {13, 14, 15, 27, 28, 29, 30, 31, 32, 33, 34, 35, 43}) table[type] = {K};
  for (int type : {16, 17, 18, 19}) table[type] = {w};
  table[21] = {Ymin, Ymax};
  table[22] = {m0, D};
  table[44] = {Xmin, Xmax};
  table[45] = {x1, x2};
  table[46] = {K, x1, x2, x3, x4};
  table[47] = {Y1, Y2};
  table[48] = {x1, x2, Y0};
  table[49] = {x1, x2, x3, x4, Y0};
  table[50] = {K, x1, Y0};
  table[51] = {k1, k2};
  return table;
}

}  // namespace

const std::array<std::array<uint8_t, 7>, blockTypeCount + 1> ParamNameIndex = makeParamNameIndex();

// Each of the 52 types appears once. Shorter rows are padded with 0, but the fourth holds twelve
// types and has no 0, so a scan must also stop at the row's length.
const std::array<std::array<int8_t, 12>, 5> BlockPalette = {{
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 11},
    {10, 12, 13, 23, 43, 44, 45, 46, 50, 48, 49},
    {47, 51, 52, 14, 15, 16, 17, 18, 19},
    {20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 31, 32},
    {33, 34, 35, 36, 37, 38, 39, 40, 41, 42},
}};

}  // namespace trox

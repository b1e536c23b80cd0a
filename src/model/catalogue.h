// The catalogue facts the program carries as constants: which types take
// inputs, own states or feed through, the parameter names and the palette order.
#pragma once

#include <array>
#include <cstdint>

namespace trox {

constexpr int blockTypeCount = 52;

// Blocks without an input: no connection line may end on them.
bool isSourceType(int type);
// Blocks that accept a second input.
bool isTwoInputType(int type);
// Fixed state count of a state-owning type (2 to 12); 0 otherwise. Type 1 owns na.
int fixedStateCount(int type);
// Types whose output depends on their states only (type 1 with nb < na too).
bool isNoFeedthroughType(int type);

// Parameter names of exactly four characters; index 0 is the empty name.
extern const std::array<const char*, 21> ParamNameTable;
// Per type (index 1 to 52), the name of each parameter position 1 to 7.
extern const std::array<std::array<uint8_t, 7>, blockTypeCount + 1> ParamNameIndex;

// The order in which the palette offers the types: 5 rows, 0 ends a row.
extern const std::array<std::array<int8_t, 12>, 5> BlockPalette;

// The memory values that types 40 and 41 get when placed and at every run start.
constexpr float runningMinStart = 1.0e38f;
constexpr float runningMaxStart = -1.0e38f;

}  // namespace trox

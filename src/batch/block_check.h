// The checks a block given from outside (a script, not the editor) passes
// before it enters the model: what the editor and the parameter entry never
// let through.
#pragma once

#include "model/model_store.h"

namespace trox {

// type: not a type 1 to 52. input: an input naming no block, a second input
// on a one-input type, any input on a source. paramCount: a count the type
// cannot have. params: values the parameter entry refuses (a0 = 0 for type 1,
// a decreasing x for type 52).
enum class BlockFault { none, type, input, paramCount, params };

// The first fault of block in a model of blockCount blocks (counting itself).
// Parameter counts: types 40 and 41 exactly one value; type 1 exactly
// nb + 2 na + 5 with a usable layout; type 52 an even count of at least 2;
// the other types at most 7.
BlockFault blockFault(const BlockNode& block, int blockCount);

// A short text for a fault: "type", "input", "param_count", "params" ("" for none).
const char* blockFaultName(BlockFault fault);

}  // namespace trox

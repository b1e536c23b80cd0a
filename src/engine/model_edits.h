// Edits of the model that move block numbers, told to every holder of block references.
#pragma once

namespace trox {

struct Engine;

// Removes block n with its outgoing segments. Every reference is renumbered (a reference to n
// becomes none, higher numbers drop by one): the inputs and result windows, the optimisation goal
// and parameter table, the frequency labels (built anew on their next use) and, through
// host.blockDeleted, what the screens hold. The derived data is discarded, the model marked
// changed.
void deleteBlock(Engine& engine, int n);

}  // namespace trox

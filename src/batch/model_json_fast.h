// A fast reader for JSON models in the plain form this program writes.
#pragma once

#include <string>
#include <vector>

#include "model/model_store.h"

namespace trox {

// Reads a model in the plain form: one object of "blocks" and "links", each
// key at most once, integers without fraction or exponent, parameters as
// numbers or the strings of non-finite values, no escapes. True with the
// model read when the text is in that form and breaks no rule of the model
// file; false, leaving the lists untouched, when it is not or it does, so
// that the full reader reads it (and names the problem). Whatever it reads,
// the full reader reads the same.
bool readPlainModelJson(const std::string& text, std::vector<BlockNode>& blocks,
                        std::vector<LinkSegment>& links);

}  // namespace trox

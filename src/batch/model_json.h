// The JSON form of a model file: the same blocks and segments, every float
// exact (shortest text that reads back to the same 32-bit value; infinities
// and NaNs, which JSON lacks, as the strings "inf", "-inf", "nan" or
// "nan:0x7FA12345" with the full bit pattern).
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "model/model_store.h"

namespace trox {

// JSON whose reals are 32-bit, so a float is printed and read back exactly;
// keys keep the order they were written in.
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                  std::int64_t, std::uint64_t, float>;

// A parameter value as JSON: a number, or a string for the non-finite ones.
Json floatJson(float value);

// The model in memory as {"blocks": [...], "links": [...]}.
Json modelJson(const ModelStore& model);

// The document as text: one block or segment per line.
std::string modelJsonText(const Json& document);

// Reads a model from JSON text into blocks and links, with the checks of the
// model file (types 1 to 52, references to existing blocks, a second input
// only where the type has one, directions 1 to 4, 16-bit counts). False with
// a one-line problem on bad input; the lists are then left untouched.
// Models in the plain form this program writes are read in one pass
// (readPlainModelJson); any other text goes to modelFromJsonDocument.
bool modelFromJson(const std::string& text, std::vector<BlockNode>& blocks,
                   std::vector<LinkSegment>& links, std::string& problem);

// modelFromJson through the library's document: any JSON text, every problem named.
bool modelFromJsonDocument(const std::string& text, std::vector<BlockNode>& blocks,
                           std::vector<LinkSegment>& links, std::string& problem);

}  // namespace trox

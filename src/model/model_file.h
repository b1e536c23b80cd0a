// The model file: the model in memory as 16-bit little-endian words and its
// checked decoding. Reading and writing the file itself is session/model_disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/model_store.h"

namespace trox {

struct Engine;

// The file image of the model in memory (the model must fit the 16-bit counts).
std::vector<uint8_t> encodeModel(Engine& engine);

// Decodes a file image into blocks and links. Every count and reference is
// checked before anything is reserved; on a bad image false is returned and
// both lists are left untouched.
bool decodeModel(std::span<const uint8_t> image, std::vector<BlockNode>& blocks,
                 std::vector<LinkSegment>& links);

// True when the model in memory can be written: at least one block, and
// every count within the file's 16-bit words.
bool modelFitsFile(Engine& engine);

// The name up to and including the first "." of its last path component,
// then "BAK" (PLANT.TRX -> PLANT.BAK); a name without "." gets ".BAK".
std::string backupName(const std::string& name);

// The most bytes worth reading of a file that starts with head: the image its
// first two words' counts can need (its own length when they are bad), the
// largest any file can need while fewer than four bytes are known.
std::size_t modelImageLimit(std::span<const uint8_t> head);

// Replaces the model in memory by a good image (result windows cleared,
// modelChanged set, modelSaved untouched); false and the model unchanged on a
// bad one.
bool adoptModelImage(Engine& engine, std::span<const uint8_t> image);

}  // namespace trox

// The model file: the model in memory as 16-bit little-endian words, its
// checked decoding, and Save (with the backup rule) and Load over a file seam.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

#include "model/model_store.h"

namespace trox {

struct Engine;

// The file operations Save and Load use; tests replace single entries to make
// each step fail. Results follow the C library: 0 on success for remove,
// rename and close, null for a failed open, the count done for read and write.
enum class PathKind : uint8_t { none, regularFile, other };

struct ModelFileOps {
  PathKind (*pathKind)(const char* name);  // other: a folder, a device, a broken entry
  int (*removeFile)(const char* name);
  int (*renameFile)(const char* from, const char* to);
  std::FILE* (*openFile)(const char* name, const char* mode);
  std::size_t (*readFile)(void* data, std::size_t size, std::FILE* file);
  std::size_t (*writeFile)(const void* data, std::size_t size, std::FILE* file);
  int (*closeFile)(std::FILE* file);
  // Both names reach one existing file (the same name, a link, a name of another case).
  bool (*sameFile)(const char* a, const char* b);
};

extern ModelFileOps modelFileOps;

// Puts back the real file operations.
void resetModelFileOps();

// What Load found; the disk menu turns the last two into its message boxes.
enum class LoadOutcome : uint8_t { loaded, cannotOpen, badFile };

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

// Writes the model to the file name. An existing file becomes the backup
// only after the new contents are safely on disk; a name, backup name or
// temporary name that is there but is no regular file (a folder) is touched by
// nothing and fails the save at once. Any failure returns false,
// keeps the model and leaves modelSaved as it was; an existing file always
// survives either under its own name or as the backup. Success sets modelSaved.
bool saveModelFile(Engine& engine, const std::string& name);

// Reads the file name. Only a good file replaces the model in memory (result
// windows cleared, modelChanged set, modelSaved untouched); otherwise the
// model is unchanged.
LoadOutcome loadModelFile(Engine& engine, const std::string& name);

}  // namespace trox

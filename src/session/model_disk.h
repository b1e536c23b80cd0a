// Save and Load of the model file, on the platform's files: the backup rule, and a read that
// goes no further than the file's own counts allow.
#pragma once

#include <cstdint>
#include <string>

namespace trox {

struct Engine;

// What Load found; the disk menu turns the last two into its message boxes.
enum class LoadOutcome : uint8_t { loaded, cannotOpen, badFile };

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

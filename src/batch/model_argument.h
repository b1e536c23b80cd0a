// MODEL arguments of the batch commands: a model file (.TRX) or its JSON form
// (.json), told apart by the extension.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "batch/commands.h"

#include "batch/batch_output.h"

namespace trox {

struct Engine;

// True when the name ends in ".json" (any case).
bool isJsonName(const std::string& name);

// Replaces the model in memory by the named file and discards the derived
// data. On failure writes "error 1 file <name>: <why>" to err and returns
// false, the model unchanged.
bool loadModelArgument(Engine& engine, const std::string& name, std::ostream& err);

// Puts the values into the model's parameters. False with "error: ..." on err when a block or
// parameter number names nothing in the model.
bool setModelParams(Engine& engine, const std::vector<ParamValue>& values, std::ostream& err);

// Writes the model in memory to the named file in the form its extension
// says (a .TRX through Save, with its backup rule). On failure writes
// "error 1 file <name>: <why>" and returns exitModel for a model the form
// cannot hold, exitWrite for a file that could not be written (a folder of
// that name among them).
BatchExit writeModelArgument(Engine& engine, const std::string& name, std::ostream& err);

}  // namespace trox

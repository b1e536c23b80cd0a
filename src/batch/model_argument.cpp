// Reading and writing the model in either of its two forms.
#include "batch/model_argument.h"

#include <cctype>
#include <vector>

#include "batch/batch_output.h"
#include "batch/model_json.h"
#include "engine/engine.h"
#include "model/model_file.h"
#include "model/model_store.h"
#include "platform/files.h"
#include "session/model_disk.h"
#include "sim/derived_data.h"

namespace trox {
namespace {

// Returns false in every case, so a caller can report and fail in one return statement.
bool fileError(std::ostream& err, const std::string& name, const std::string& why) {
  err << "error 1 file " << name << ": " << why << "\n";
  return false;
}

bool loadJson(Engine& engine, const std::string& name, std::ostream& err) {
  std::string text;
  switch (readWholeFile(name, text)) {
    case WholeFileRead::ok:
      break;
    case WholeFileRead::cannotOpen:
      return fileError(err, name, "cannot open");
    case WholeFileRead::readError:
      return fileError(err, name, "read error");
  }
  std::vector<BlockNode> blocks;
  std::vector<LinkSegment> links;
  std::string problem;
  if (!modelFromJson(text, blocks, links, problem)) {
    return fileError(err, name, "bad model: " + problem);
  }
  clearModel(engine);
  engine.modelStore.blocks = std::move(blocks);
  engine.modelStore.links = std::move(links);
  return true;
}

}  // namespace

// The length test comes first because size() - 5 would wrap round for a shorter name. For example
// "Tank.JSON" has the tail ".JSON", lowered to ".json", and matches.
bool isJsonName(const std::string& name) {
  if (name.size() < 5) return false;
  std::string tail = name.substr(name.size() - 5);
  // The cast to unsigned char is needed because tolower is undefined for negative char values,
  // which non-ASCII names can hold.
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".json";
}

bool loadModelArgument(Engine& engine, const std::string& name, std::ostream& err) {
  if (isJsonName(name)) {
    if (!loadJson(engine, name, err)) return false;
  } else {
    switch (loadModelFile(engine, name)) {
      case LoadOutcome::loaded:
        break;
      case LoadOutcome::cannotOpen:
        return fileError(err, name, "cannot open");
      case LoadOutcome::badFile:
        return fileError(err, name, "bad model file");
    }
  }
  discardDerivedData(engine);
  return true;
}

bool setModelParams(Engine& engine, const std::vector<ParamValue>& values, std::ostream& err) {
  for (const ParamValue& p : values) {
    if (p.block < 1 || p.block > blockCount(engine) || p.index < 1 ||
        p.index > getBlock(engine, p.block).paramCount()) {
      err << "error: block " << p.block << " has no parameter " << p.index << "\n";
      return false;
    }
    getBlock(engine, p.block).params[std::size_t(p.index - 1)] = p.value;
  }
  discardDerivedData(engine);
  return true;
}

BatchExit writeModelArgument(Engine& engine, const std::string& name, std::ostream& err) {
  const auto refused = [&](BatchExit code, const std::string& why) {
    fileError(err, name, why);
    return code;
  };
  // Written beside the target and renamed into place, so a failure keeps the old file;
  // a folder under either name is left alone.
  if (fileKind(name) == FileKind::other || fileKind(name + ".$$$") == FileKind::other)
    return refused(exitWrite, "not a regular file");
  if (!isJsonName(name)) {
    if (engine.modelStore.blocks.empty()) return refused(exitModel, "a model without blocks");
    if (!modelFitsFile(engine)) return refused(exitModel, "the model exceeds the file's counts");
    if (!saveModelFile(engine, name)) return refused(exitWrite, "cannot write");
    return exitSuccess;
  }
  if (!replaceFileContents(name, modelJsonText(modelJson(engine.modelStore))))
    return refused(exitWrite, "cannot write");
  return exitSuccess;
}

}  // namespace trox

// Reading and writing the model in either of its two forms.
#include "batch/model_argument.h"

#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "batch/batch_output.h"
#include "batch/model_json.h"
#include "engine/engine.h"
#include "model/model_file.h"
#include "model/model_store.h"
#include "sim/derived_data.h"

namespace trox {
namespace {

bool fileError(std::ostream& err, const std::string& name, const std::string& why) {
  err << "error 1 file " << name << ": " << why << "\n";
  return false;
}

// The whole file in one read where its size is known (the text of a large
// model is megabytes), else through the stream buffer (a pipe).
bool readWhole(std::ifstream& in, std::string& text) {
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size < 0 || !in) {
    in.clear();
    std::ostringstream whole;
    whole << in.rdbuf();
    text = whole.str();
    return !in.bad();
  }
  text.resize(static_cast<std::size_t>(size));
  in.read(text.data(), static_cast<std::streamsize>(size));
  return !in.bad() && in.gcount() == static_cast<std::streamsize>(size);
}

bool loadJson(Engine& engine, const std::string& name, std::ostream& err) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return fileError(err, name, "cannot open");
  std::string text;
  if (!readWhole(in, text)) return fileError(err, name, "read error");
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

bool isJsonName(const std::string& name) {
  if (name.size() < 5) return false;
  std::string tail = name.substr(name.size() - 5);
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
  const std::string temporary = name + ".$$$";
  if (modelFileOps.pathKind(name.c_str()) == PathKind::other ||
      modelFileOps.pathKind(temporary.c_str()) == PathKind::other)
    return refused(exitWrite, "not a regular file");
  if (!isJsonName(name)) {
    if (engine.modelStore.blocks.empty()) return refused(exitModel, "a model without blocks");
    if (!modelFitsFile(engine)) return refused(exitModel, "the model exceeds the file's counts");
    if (!saveModelFile(engine, name)) return refused(exitWrite, "cannot write");
    return exitSuccess;
  }
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << modelJsonText(modelJson(engine.modelStore));
    out.close();
    if (!out) {
      std::remove(temporary.c_str());
      return refused(exitWrite, "cannot write");
    }
  }
  if (std::rename(temporary.c_str(), name.c_str()) != 0) {
    std::remove(temporary.c_str());
    return refused(exitWrite, "cannot write");
  }
  return exitSuccess;
}

}  // namespace trox

// The search path of the data files.
#include "app/data_file_search.h"

#include <sys/stat.h>

#include <filesystem>

namespace trox {

std::vector<std::string> dataFileCandidates(const std::string& programDir,
                                            const std::string& name) {
  const std::filesystem::path installed =
      std::filesystem::path(programDir + "../share/trox/" + name).lexically_normal();
  return {programDir + name, installed.string()};
}

std::string findDataFile(const std::string& programDir, const std::string& name) {
  // Anything at the path counts as found: what is there is the loader's to judge.
  for (const std::string& path : dataFileCandidates(programDir, name)) {
    struct stat status;
    if (stat(path.c_str(), &status) == 0) return path;
  }
  return {};
}

std::string dataFileNotFoundText(const std::string& programDir, const std::string& name) {
  std::string text = "trox: " + name + " not found; looked for";
  const char* separator = " ";
  for (const std::string& path : dataFileCandidates(programDir, name)) {
    text += separator + path;
    separator = ", ";
  }
  return text;
}

}  // namespace trox

// A data file is opened only when it is a regular file.
#include "model/data_file.h"

#include <sys/stat.h>

namespace trox {

std::FILE* openDataFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return nullptr;
  struct stat status {};
  if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
    std::fclose(file);
    return nullptr;
  }
  return file;
}

}  // namespace trox

// trox.blc of any bytes: the record of every type, and of types that do not exist.
#include <cstdio>

#include "fuzz_support.h"
#include "ui/block_library.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace trox;
  std::string bytes = inputText(data, size);
  std::FILE* file = fmemopen(bytes.data(), bytes.size() + (bytes.empty() ? 1 : 0), "rb");
  if (file == nullptr) return 0;
  resetBlockLibrary();
  attachRecordFile(blockLibrary.file, file, libraryRecordBytes);
  for (int t = -1; t <= 54; ++t) {
    BlockLibraryRecord record;
    if (readLibraryRecord(t, record) != LibraryResult::ok) continue;
    for (const std::string& line : record.description) FUZZ_CHECK(line.size() <= 80);
    for (const std::string& caption : record.captions) FUZZ_CHECK(caption.size() <= 20);
  }
  resetBlockLibrary();
  return 0;
}

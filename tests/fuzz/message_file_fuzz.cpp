// trox.hlp of any bytes: every record, in and beyond the file, in order and out of order.
#include <cstdio>

#include "fuzz_support.h"
#include "ui/message_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  using namespace trox;
  std::string bytes = inputText(data, size);
  std::FILE* file = fmemopen(bytes.data(), bytes.size() + (bytes.empty() ? 1 : 0), "rb");
  if (file == nullptr) return 0;
  attachMessageFile(file);
  const int last = int(messageFile.recordCount) + 2;
  for (int n = -1; n <= last; ++n) FUZZ_CHECK(getRecord(n).size() <= messageTextBytes);
  for (int n = last; n >= 0; n -= 3) getMessage(n);
  resetMessageFile();
  return 0;
}

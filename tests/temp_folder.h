// The working folder of a test process: a folder of its own under the temporary folder, made
// with mkdtemp, so that test runs side by side (two builds, two ctest runs) never share a file.
// It is removed when the process ends with every test passed, and kept for a look otherwise.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace trox {

// The folder, with a trailing '/' (as ::testing::TempDir()); made at the first call.
inline const std::string& testFolder() {
  // Never destroyed: the exit handler reads it after static objects are gone.
  static const std::string* const folder = [] {
    std::string pattern = ::testing::TempDir() + "trox-test-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      ADD_FAILURE() << "no folder of its own under " << ::testing::TempDir();
      return new std::string(::testing::TempDir());
    }
    std::atexit([] {
      if (::testing::UnitTest::GetInstance()->Passed()) {
        std::error_code error;
        std::filesystem::remove_all(*folder, error);
      }
    });
    return new std::string(pattern + "/");
  }();
  return *folder;
}

}  // namespace trox

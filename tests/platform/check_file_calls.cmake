# Fails when a source outside the platform's files opens, renames or removes a file itself:
# every file of the programs goes through platform/files.h and its one failure seam. The
# headless backend's own harness files (key script, screenshots, sound log) are its own.
include(${CMAKE_CURRENT_LIST_DIR}/../fail_on_matching_lines.cmake)
file(GLOB_RECURSE sources ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(FILTER sources EXCLUDE REGEX "/platform/(files\\.cpp|speaker\\.cpp|headless/)")
fail_on_matching_lines("file calls past the platform's files"
  "fopen\\(|fstream|std::rename\\(|std::remove\\(|filesystem::remove|fs::remove|tmpfile\\(|fmemopen\\("
  ${sources})

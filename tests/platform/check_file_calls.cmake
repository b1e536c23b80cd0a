# Fails when a source outside the platform's files opens, renames or removes a file itself:
# every file of the programs goes through platform/files.h and its one failure seam. The
# headless backend's own harness files (key script, screenshots, sound log) are its own.
file(GLOB_RECURSE sources ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
list(FILTER sources EXCLUDE REGEX "/platform/(files\\.cpp|speaker\\.cpp|headless/)")
set(found "")
foreach(source ${sources})
  file(STRINGS ${source} lines
       REGEX "fopen\\(|fstream|std::rename\\(|std::remove\\(|filesystem::remove|fs::remove|tmpfile\\(|fmemopen\\(")
  foreach(line ${lines})
    list(APPEND found "${source}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" text)
  message(FATAL_ERROR "file calls past the platform's files:\n${text}")
endif()

# Fails when a source of the engine (model, sim, engine, the computing halves of opt and freq)
# includes a header of the platform, the toolkit, the screens or the program.
file(GLOB engine_sources
     ${SOURCE_DIR}/model/*.h ${SOURCE_DIR}/model/*.cpp
     ${SOURCE_DIR}/sim/*.h ${SOURCE_DIR}/sim/*.cpp
     ${SOURCE_DIR}/engine/*.h ${SOURCE_DIR}/engine/*.cpp
     ${SOURCE_DIR}/opt/*.h ${SOURCE_DIR}/opt/*.cpp
     ${SOURCE_DIR}/freq/*.h ${SOURCE_DIR}/freq/*.cpp)
set(found "")
foreach(source ${engine_sources})
  file(STRINGS ${source} lines REGEX "^#include \"(platform|ui|editor|results|help|app|session|batch|polydiv|opt/screen|freq/screen)/")
  foreach(line ${lines})
    list(APPEND found "${source}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" text)
  message(FATAL_ERROR "engine sources include screen or platform headers:\n${text}")
endif()

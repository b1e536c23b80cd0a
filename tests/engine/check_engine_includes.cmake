# Fails when a source of the engine (model, sim, engine, the computing halves of opt and freq)
# includes a header of the platform, the toolkit, the screens or the program.
include(${CMAKE_CURRENT_LIST_DIR}/../fail_on_matching_lines.cmake)
file(GLOB engine_sources
     ${SOURCE_DIR}/model/*.h ${SOURCE_DIR}/model/*.cpp
     ${SOURCE_DIR}/sim/*.h ${SOURCE_DIR}/sim/*.cpp
     ${SOURCE_DIR}/engine/*.h ${SOURCE_DIR}/engine/*.cpp
     ${SOURCE_DIR}/opt/*.h ${SOURCE_DIR}/opt/*.cpp
     ${SOURCE_DIR}/freq/*.h ${SOURCE_DIR}/freq/*.cpp)
fail_on_matching_lines("engine sources include screen or platform headers"
  "^#include \"(platform|ui|editor|results|help|app|session|batch|polydiv|opt/screen|freq/screen)/"
  ${engine_sources})

# The model without the engine (TESSARIX_MODEL_ONLY): the libraries that need no engine, window
# or third-party code, their tests and the model's hashes (tools/crosscheck), for
# scripts/cross-check to build for every processor the game ships on and run under qemu-user.
# CMakeLists.txt includes this after eng_base and stops.
#
# The model layer still links the engine in the full build (its board and filling are scene
# nodes), so this build takes the model's sources that need no more than engine/base, and the
# tests of exactly those.
set(TESSARIX_MODEL_ONLY_SOURCES
  figures/FigureMask.cpp figures/FiguresContainer.cpp figures/FigureLibrary.cpp
  levels/BlockColors.cpp levels/BoardTileMapper.cpp levels/LevelMaps.cpp levels/RandomSource.cpp
  levels/TimeContainer.cpp
  board/TileBlock.cpp board/TileCalculator.cpp
  filling/BoundingBox.cpp
  savegame/SavedGameCodec.cpp)
set(TESSARIX_MODEL_ONLY_TESTS
  "engine_base: engine/base/ApplicationTest.cpp engine/base/NumberParserTest.cpp engine/base/RefTest.cpp"
  "figures: figures/FigureMaskTest.cpp figures/FiguresContainerTest.cpp figures/FigureLibraryTest.cpp"
  "levels: levels/BoardTileMapperTest.cpp levels/PaletteAndTimesTest.cpp levels/RandomSourceTest.cpp"
  "board: board/BlockTypesTest.cpp")

set(root ${TESSARIX_LAYER_ROOT}/model)
file(REMOVE_RECURSE ${root})
tessarix_link_into(${root} ${TESSARIX_MODEL_FOLDERS})
list(TRANSFORM TESSARIX_MODEL_ONLY_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)
add_library(model STATIC ${TESSARIX_MODEL_ONLY_SOURCES})
target_include_directories(model PUBLIC ${root})
target_link_libraries(model PUBLIC eng_base)

add_subdirectory(tools/crosscheck)

# GoogleTest from Debian's sources, compiled by the same (cross) compiler as the code it tests.
# Its own warnings are its own business.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

enable_testing()
include(GoogleTest)
foreach(entry IN LISTS TESSARIX_MODEL_ONLY_TESTS)
  string(REGEX MATCH "^([^:]+):(.*)$" _ "${entry}")
  set(target test_${CMAKE_MATCH_1})
  separate_arguments(sources UNIX_COMMAND "${CMAKE_MATCH_2}")
  list(TRANSFORM sources PREPEND ${CMAKE_SOURCE_DIR}/tests/)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE model gtest gmock gtest_main)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # Discovery runs the program, under the toolchain's emulator when cross-compiling.
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 120 PROPERTIES LABELS model)
endforeach()

add_test(NAME model.hashes COMMAND model_hashes)
set_tests_properties(model.hashes PROPERTIES LABELS model)

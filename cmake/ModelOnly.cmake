# The model without the engine (TESSARIX_MODEL_ONLY): the model layer as the full build defines
# it (model/, figures/ over the engine's value headers), its tests, the tile-log replayer
# (tools/replay) and the model's hashes (tools/crosscheck), for scripts/cross-check to build for every processor the game ships on and
# run under qemu-user. CMakeLists.txt includes this after the model layer and stops.
#
# The random source and the block shades still live in the rules' folders, whose other files
# need the engine: the few sources of those folders that need none join this build by name, with
# the tests of exactly those, until they move into the model.
set(TESSARIX_MODEL_ONLY_RULES_SOURCES
  levels/RandomSource.cpp levels/BlockColors.cpp levels/BoardTileMapper.cpp levels/LevelMaps.cpp
  levels/TimeContainer.cpp board/TileCalculator.cpp savegame/SavedGameCodec.cpp)
# Test folders built whole (those that link the model alone), then single test files.
set(TESSARIX_MODEL_ONLY_TEST_FOLDERS model)
set(TESSARIX_MODEL_ONLY_TEST_FILES
  "figures: figures/FigureMaskTest.cpp figures/FiguresContainerTest.cpp figures/FigureLibraryTest.cpp"
  "levels: levels/BoardTileMapperTest.cpp levels/PaletteAndTimesTest.cpp levels/RandomSourceTest.cpp"
  "board: board/BlockTypesTest.cpp"
  # Whole games in the model: the pinned games' tile logs to their pinned hashes.
  "session: session/GamePlayTest.cpp")

set(root ${TESSARIX_LAYER_ROOT}/model_only_rules)
file(REMOVE_RECURSE ${root})
tessarix_link_into(${root} ${TESSARIX_RULES_FOLDERS})
list(TRANSFORM TESSARIX_MODEL_ONLY_RULES_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)
add_library(model_only_rules STATIC ${TESSARIX_MODEL_ONLY_RULES_SOURCES})
target_include_directories(model_only_rules PUBLIC ${root})
target_link_libraries(model_only_rules PUBLIC model)

add_subdirectory(tools/crosscheck)
add_subdirectory(tools/replay)

# GoogleTest from Debian's sources, compiled by the same (cross) compiler as the code it tests.
# Its own warnings are not ours to fail the build on.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
get_directory_property(TESSARIX_OUR_OPTIONS COMPILE_OPTIONS)
set(TESSARIX_GTEST_OPTIONS ${TESSARIX_OUR_OPTIONS})
list(REMOVE_ITEM TESSARIX_GTEST_OPTIONS -Werror)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${TESSARIX_GTEST_OPTIONS}")
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${TESSARIX_OUR_OPTIONS}")

enable_testing()
include(GoogleTest)
function(tessarix_model_only_test name folder)
  add_executable(test_${name} ${ARGN})
  target_compile_definitions(test_${name} PRIVATE TESSARIX_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}/tests/${folder}")
  target_link_libraries(test_${name} PRIVATE model_only_rules gtest gmock gtest_main)
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  # Discovery runs the program, under the toolchain's emulator when cross-compiling.
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 120 PROPERTIES LABELS model)
endfunction()
foreach(folder IN LISTS TESSARIX_MODEL_ONLY_TEST_FOLDERS)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(sources)
    string(REPLACE "/" "_" name ${folder})
    tessarix_model_only_test(${name} ${folder} ${sources})
  endif()
endforeach()
foreach(entry IN LISTS TESSARIX_MODEL_ONLY_TEST_FILES)
  string(REGEX MATCH "^([^:]+):(.*)$" _ "${entry}")
  set(folder ${CMAKE_MATCH_1})
  separate_arguments(files UNIX_COMMAND "${CMAKE_MATCH_2}")
  list(TRANSFORM files PREPEND ${CMAKE_SOURCE_DIR}/tests/)
  string(REPLACE "/" "_" name ${folder})
  tessarix_model_only_test(${name}_alone ${folder} ${files})
endforeach()

add_test(NAME model.hashes COMMAND model_hashes)
set_tests_properties(model.hashes PROPERTIES LABELS model)

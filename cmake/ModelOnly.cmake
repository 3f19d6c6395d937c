# The model without the engine (TESSARIX_MODEL_ONLY): the model layer as the full build defines
# it (TESSARIX_MODEL_FOLDERS over the engine's value headers), the test folders that test it, the
# tile-log replayer (tools/replay) and the model's hashes (tools/crosscheck), for
# scripts/cross-check to build for every processor the game ships on and run under qemu-user.
# CMakeLists.txt includes this after the model layer and stops. Everything here is a whole folder.
set(TESSARIX_MODEL_ONLY_TEST_FOLDERS ${TESSARIX_MODEL_FOLDERS})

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
  target_link_libraries(test_${name} PRIVATE model gtest gmock gtest_main)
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

add_test(NAME model.hashes COMMAND model_hashes)
set_tests_properties(model.hashes PROPERTIES LABELS model)

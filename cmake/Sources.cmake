# Source collection: every folder's .cpp files are globbed, so adding a file needs no CMake edit.

# tessarix_glob(OUT dir...): all .cpp files below the given folders.
function(tessarix_glob out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# tessarix_library(name sources dependency): a static library, or an interface library that only
# forwards its dependency while its folders hold no sources yet.
function(tessarix_library name sources dependency)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${dependency})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${dependency})
  endif()
endfunction()

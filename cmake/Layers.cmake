# Layers that the build enforces. Each library compiles against an include root of its own,
# build/<preset>/layers/<library>/, holding links to exactly its folders. A library's root is PUBLIC: the layers above it see it,
# the layers below do not. An #include across a forbidden layer therefore fails to compile with
# "No such file or directory", and so does a test program that reaches above what it links.
#
# Sources are globbed (CONFIGURE_DEPENDS), so a new file or a new folder under a layer's folders
# needs no CMake edit; a new top-level folder is one word in its layer's FOLDERS.

set(TESSARIX_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)

# tessarix_link_into(root path...): links each source-tree path (folder or file) at root/path.
function(tessarix_link_into root)
  foreach(path IN LISTS ARGN)
    set(link ${root}/${path})
    get_filename_component(parent ${link} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${path} ${link} SYMBOLIC)
  endforeach()
endfunction()

# tessarix_subfolders(OUT dir): the folders directly inside dir, as source-relative paths.
function(tessarix_subfolders out dir)
  file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*)
  set(folders)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child})
      file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${child})
      list(APPEND folders ${rel})
    endif()
  endforeach()
  set(${out} ${folders} PARENT_SCOPE)
endfunction()

# tessarix_layer(name
#   [FOLDERS dir...]          whole folders: every .cpp below them, every header reachable
#   [FILES path...]           single source-relative files (headers and sources) of a shared folder
#   [EXCLUDE_SOURCES regex]   sources that belong elsewhere (an executable's main.cpp)
#   [PUBLIC target...] [PRIVATE target...])
# A static library, or an interface library while its folders hold no sources yet.
function(tessarix_layer name)
  cmake_parse_arguments(L "" "EXCLUDE_SOURCES" "FOLDERS;FILES;PUBLIC;PRIVATE" ${ARGN})
  set(root ${TESSARIX_LAYER_ROOT}/${name})
  # Rebuilt on every configure, so a file that moved to another layer is not left reachable here.
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  tessarix_link_into(${root} ${L_FOLDERS} ${L_FILES})

  set(sources)
  foreach(dir IN LISTS L_FOLDERS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(file IN LISTS L_FILES)
    if(file MATCHES "\\.cpp$")
      list(APPEND sources ${CMAKE_SOURCE_DIR}/${file})
    endif()
  endforeach()
  if(L_EXCLUDE_SOURCES)
    list(FILTER sources EXCLUDE REGEX "${L_EXCLUDE_SOURCES}")
  endif()

  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${L_PUBLIC} PRIVATE ${L_PRIVATE})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${L_PUBLIC})
  endif()
endfunction()

# tessarix_forbid_include(layer header): a ctest that compiles `#include header` as code of
# `layer` and passes only when the compiler cannot find the header. Header in quotes or <>.
function(tessarix_forbid_include layer header)
  string(MAKE_C_IDENTIFIER "${layer}_${header}" id)
  set(source ${CMAKE_BINARY_DIR}/layer-checks/${id}.cpp)
  if(header MATCHES "^<")
    set(line "#include ${header}")
    string(REGEX REPLACE "^<(.*)>$" "\\1" shown "${header}")
  else()
    set(line "#include \"${header}\"")
    set(shown "${header}")
  endif()
  file(CONFIGURE OUTPUT ${source} CONTENT "// ${layer} must not reach ${shown}.\n${line}\n")
  add_library(layer_check_${id} OBJECT EXCLUDE_FROM_ALL ${source})
  target_link_libraries(layer_check_${id} PRIVATE ${layer})
  string(REPLACE "." "\\." pattern "${shown}")
  add_test(NAME layers.${layer}_cannot_include_${shown}
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target layer_check_${id})
  # One build of the tree at a time; the message proves it failed on the include, not elsewhere.
  set_tests_properties(layers.${layer}_cannot_include_${shown} PROPERTIES
    PASS_REGULAR_EXPRESSION "${pattern}: No such file or directory"
    RESOURCE_LOCK build_tree
    LABELS layers)
endfunction()

# cmake -DSOURCE_DIR=dir -P CheckNoWindowCode.cmake: fails, naming the lines, when a source below
# dir calls SDL's window, GL-context or GL-loader functions.
file(GLOB_RECURSE sources ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
set(found)
foreach(source IN LISTS sources)
  file(STRINGS ${source} lines REGEX "SDL_GL_|SDL_CreateWindow|SDL_Window|SDL_INIT_VIDEO|SDL_HINT_VIDEO")
  foreach(line IN LISTS lines)
    list(APPEND found "${source}: ${line}")
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n" text)
  message(FATAL_ERROR "window or GL-loader code in ${SOURCE_DIR}; it belongs under platform/:\n${text}")
endif()

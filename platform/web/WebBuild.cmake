# The browser's build: the same engine and game compiled by emscripten into build/web/
# (index.html, tessarix.js, tessarix.wasm, tessarix.data). `make web` configures it with emcmake
# and points TESSARIX_WEB_ASSETS at the assets a native build generated (tools/assetgen runs on
# the build machine, not in the browser).
#
# CMakeLists.txt defines the layers up to the game (with the browser's backends in the engine),
# the inspection and the autoplayer; this file adds platform/web (the host, our GLES 1.1 layer on
# WebGL, the page) and the program.

set(TESSARIX_WEB_ASSETS "" CACHE PATH "The generated assets folder to pack (build/release/assets)")
if(NOT IS_DIRECTORY "${TESSARIX_WEB_ASSETS}")
  message(FATAL_ERROR "TESSARIX_WEB_ASSETS must name the generated assets (make web builds them first)")
endif()
set(TESSARIX_WEB_SITE "${CMAKE_BINARY_DIR}/.." CACHE PATH "Where the page and its files go")
get_filename_component(TESSARIX_WEB_SITE "${TESSARIX_WEB_SITE}" ABSOLUTE)

# The page's host over the game, the window-free inspection its dump shares with the headless
# driver, and the autoplayer that plans the browser tests' touches.
tessarix_layer(web FOLDERS platform/web EXCLUDE_SOURCES "/platform/web/main\\.cpp$" PUBLIC bot inspect game)

add_executable(tessarix platform/web/main.cpp)
target_link_libraries(tessarix PRIVATE web)
set_target_properties(tessarix PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${TESSARIX_WEB_SITE})

target_link_options(tessarix PRIVATE
  -O2
  -sMAX_WEBGL_VERSION=1 -sMIN_WEBGL_VERSION=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -sMODULARIZE=0
  -sEXPORTED_FUNCTIONS=_main,_tessarix_dump,_tessarix_tile_centre,_tessarix_autoplay_step,_tessarix_needed_assets,_tessarix_picture_ready,_tessarix_pictures_ready,_tessarix_store_troubled,_free,_malloc
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,FS,addRunDependency,removeRunDependency,callMain
  # The page fetches the assets itself (tessarix-loader.js, packages from scripts/pack-web).
  -sFORCE_FILESYSTEM=1)


# Our own page and its script (emscripten's generated page is not used).
# scripts/pack-web writes the offline worker, with the build's version in it.
foreach(page index.html tessarix-page.js tessarix-loader.js tessarix-cache.js tessarix.webmanifest)
  configure_file(${CMAKE_SOURCE_DIR}/platform/web/page/${page} ${TESSARIX_WEB_SITE}/${page} COPYONLY)
endforeach()

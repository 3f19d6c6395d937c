# The browser's build: the same engine and game compiled by emscripten into build/web/
# (index.html, tessarix.js, tessarix.wasm, tessarix.data). `make web` configures it with emcmake
# and points TESSARIX_WEB_ASSETS at the assets a native build generated (tools/assetgen runs on
# the build machine, not in the browser).
#
# The layers are those of the desktop, with the browser's backends in the engine: *Web.cpp files
# replace the SDL2_mixer audio, the SQLite store and the libpng/SDL2_image decoders, and
# platform/web holds the host, our GLES 1.1 layer on WebGL and the page.

set(TESSARIX_WEB_ASSETS "" CACHE PATH "The generated assets folder to pack (build/release/assets)")
if(NOT IS_DIRECTORY "${TESSARIX_WEB_ASSETS}")
  message(FATAL_ERROR "TESSARIX_WEB_ASSETS must name the generated assets (make web builds them first)")
endif()
set(TESSARIX_WEB_SITE "${CMAKE_BINARY_DIR}/.." CACHE PATH "Where the page and its files go")
get_filename_component(TESSARIX_WEB_SITE "${TESSARIX_WEB_SITE}" ABSOLUTE)

# clang (emscripten's compiler) warns of init() overloads that hide the base class's, which
# the node classes do on purpose; GCC's -Wall on the desktop does not.
add_compile_options(-O2 -Wno-overloaded-virtual)

tessarix_layer(eng_base FOLDERS engine/base)
# Packed assets are found at /assets in the browser's file system.
target_compile_definitions(eng_base PUBLIC TESSARIX_BUILD_ASSETS_DIR="/assets" TESSARIX_VERSION="${PROJECT_VERSION}")

tessarix_subfolders(ENG_FOLDERS engine)
list(REMOVE_ITEM ENG_FOLDERS engine/base)
# The desktop backends whose browser counterparts are the *Web.cpp files, and the decoders of
# libraries the browser build has no sources of.
tessarix_layer(eng FOLDERS ${ENG_FOLDERS}
  EXCLUDE_SOURCES "/engine/(audio/AudioEngine|audio/QuietMp3Decoder|store/KeyValueStore|gfx/PngReader|gfx/PngWriter)\\.cpp$"
  PUBLIC eng_base)

tessarix_split_folder(app "${TESSARIX_MODEL_APP_FILES}" MODEL_APP_FILES GAME_APP_FILES)
tessarix_split_folder(game "${TESSARIX_MODEL_GAME_FILES}" MODEL_GAME_FILES GAME_GAME_FILES)
tessarix_subfolders(GAME_FOLDERS game)
tessarix_layer(model FOLDERS ${TESSARIX_MODEL_FOLDERS} FILES ${MODEL_APP_FILES} ${MODEL_GAME_FILES} PUBLIC eng)
tessarix_layer(game FOLDERS ${GAME_FOLDERS} menus FILES ${GAME_GAME_FILES} ${GAME_APP_FILES} PUBLIC model)

# The state dump reuses the driver's window-free inspectors; nlohmann's JSON is header-only and
# reached through a folder holding only it, so no other system header leaks into the build.
set(TESSARIX_WEB_JSON_INCLUDE ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${TESSARIX_WEB_JSON_INCLUDE})
file(CREATE_LINK /usr/include/nlohmann ${TESSARIX_WEB_JSON_INCLUDE}/nlohmann SYMBOLIC)
tessarix_layer(web FOLDERS platform/web
  FILES driver/StageInspector.h driver/StageInspector.cpp driver/TypeName.h driver/TypeName.cpp
        driver/RunningGame.h driver/RunningGame.cpp
  EXCLUDE_SOURCES "/platform/web/main\\.cpp$"
  PUBLIC game)
target_include_directories(web PUBLIC ${TESSARIX_WEB_JSON_INCLUDE})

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
  -sEXPORTED_FUNCTIONS=_main,_tessarix_dump,_tessarix_tile_centre,_free,_malloc
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,FS,addRunDependency,removeRunDependency

  # Pictures are decoded by the browser while the page loads the package.
  --use-preload-plugins
  --preload-file ${TESSARIX_WEB_ASSETS}@/assets)


# Our own page and its script (emscripten's generated page is not used).
foreach(page index.html tessarix-page.js)
  configure_file(${CMAKE_SOURCE_DIR}/platform/web/page/${page} ${TESSARIX_WEB_SITE}/${page} COPYONLY)
endforeach()

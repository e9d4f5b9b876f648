# The browser build, configured by scripts/web.sh with Debian's Emscripten (emcmake). The
# simulation, the scene, the art and the sounds are the desktop's own sources; only the backends
# (backends/web instead of sdl/ and sqlite/) and the entry points (app_web/) differ.

# Header-only libraries from the Debian archive, seen through a folder of their own so that the
# rest of /usr/include (the host's C library) never mixes with the browser's.
set(LANEWISE_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${LANEWISE_HOST_HEADERS})
foreach(dir nlohmann CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${LANEWISE_HOST_HEADERS}/${dir} SYMBOLIC)
endforeach()

# C++ exceptions stay on: the command line and the JSON reader report errors through them.
# The toolchain's libc++ has coroutines only under std::experimental (platform/coroutine.h).
add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
if(LANEWISE_WERROR)
  add_compile_options(-Werror)
endif()

set(src ${PROJECT_SOURCE_DIR}/src)
function(lanewise_web_library name)
  set(sources "")
  foreach(dir IN LISTS ARGN)
    file(GLOB dir_sources CONFIGURE_DEPENDS ${src}/${dir}/*.cpp)
    list(APPEND sources ${dir_sources})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${src})
  target_include_directories(${name} SYSTEM PUBLIC ${LANEWISE_HOST_HEADERS})
endfunction()

lanewise_web_library(lw_platform platform)
lanewise_web_library(lw_art art)
target_link_libraries(lw_art PUBLIC lw_platform)
# The game's component folders: every folder of src/ that is not one of the other layers, so the
# browser build follows the desktop's as folders come and go.
file(GLOB game_folders LIST_DIRECTORIES true RELATIVE ${src} ${src}/*)
list(FILTER game_folders EXCLUDE REGEX "^(platform|art|backends|scene|verify|server|server_main|app|app_main|app_web)$|\\.")
lanewise_web_library(lw_game ${game_folders})
target_link_libraries(lw_game PUBLIC lw_platform)
lanewise_web_library(lw_local backends/local)
target_link_libraries(lw_local PUBLIC lw_platform)
lanewise_web_library(lw_scene scene)
target_link_libraries(lw_scene PUBLIC lw_game lw_art)
# The playing of a run record again (lanewise --verify-run); the games server is the desktop's.
lanewise_web_library(lw_verify verify)
target_link_libraries(lw_verify PUBLIC lw_scene)
lanewise_web_library(lw_web backends/web)
target_link_libraries(lw_web PUBLIC lw_platform)

# The sessions, the console, the bot and the replays; the window and the desktop's host are
# the SDL/SQLite side, which backends/web answers here.
file(GLOB app_sources CONFIGURE_DEPENDS ${src}/app/*.cpp)
# The bot's games-server client speaks HTTP through cpp-httplib, a desktop library.
list(REMOVE_ITEM app_sources ${src}/app/window.cpp ${src}/app/desktop_host.cpp ${src}/app/bot_online.cpp)
add_library(lw_app STATIC ${app_sources})
target_include_directories(lw_app PUBLIC ${src})
target_include_directories(lw_app SYSTEM PUBLIC ${LANEWISE_HOST_HEADERS})
target_link_libraries(lw_app PUBLIC lw_verify lw_scene lw_local lw_web)
target_compile_definitions(lw_app PRIVATE LANEWISE_VERSION="${PROJECT_VERSION}")

# node lanewise-headless.js --replay FILE (and the whole console): the real file system of the
# machine through Node, so the same files serve both builds.
add_executable(lanewise-headless ${src}/app_web/headless_main.cpp)
target_link_libraries(lanewise-headless PRIVATE lw_app)
# Compiled at once: the asynchronous path of this Emscripten fetches the file, which Node 18+
# refuses for a plain path.
target_link_options(lanewise-headless PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1
                    -sWASM_ASYNC_COMPILATION=0 --pre-js ${src}/app_web/environment.js)
set_target_properties(lanewise-headless PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
set_property(TARGET lanewise-headless APPEND PROPERTY LINK_DEPENDS ${src}/app_web/environment.js)

# The page: build-web/site/ is what a web server hands out (scripts/web.sh serves it).
set(site ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${site})
# The window's drawing order lives in these SDL-free files of backends/sdl; the page draws the
# same list on its canvas, paces its frames as the window does and writes its captures with the
# same PNG encoder.
target_sources(lw_web PRIVATE ${src}/backends/sdl/draw_list.cpp ${src}/backends/sdl/world_view.cpp
                              ${src}/backends/sdl/nine_slice.cpp ${src}/backends/sdl/frame_pacer.cpp
                              ${src}/backends/sdl/png_writer.cpp ${src}/backends/sdl/proportional_box.cpp)
target_include_directories(lw_web SYSTEM PRIVATE ${LANEWISE_HOST_HEADERS}/stb)
# The page's entry is compiled once and linked twice: into the release page (site/), and into a
# test page (site-test/) that adds the automation console, through which the browser tests set
# up and read the game. A page that players load has no console to reach into.
add_library(lw_page_main OBJECT ${src}/app_web/page_main.cpp)
target_link_libraries(lw_page_main PUBLIC lw_app)
set(site_test ${CMAKE_BINARY_DIR}/site-test)
file(MAKE_DIRECTORY ${site_test})
function(lanewise_page target folder)
  add_executable(${target} $<TARGET_OBJECTS:lw_page_main> ${ARGN})
  target_link_libraries(${target} PRIVATE lw_app)
  # SHELL: keeps each --pre-js beside its file (CMake would fold the second --pre-js into the first).
  target_link_options(${target} PRIVATE -sENVIRONMENT=web --js-library ${src}/backends/web/page_library.js
                      "SHELL:--pre-js ${src}/app_web/environment.js" "SHELL:--pre-js ${src}/app_web/page_font.js"
                      -sINITIAL_MEMORY=64MB)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${src}/backends/web/page_library.js
                                                              ${src}/app_web/environment.js ${src}/app_web/page_font.js)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME lanewise SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${folder})
endfunction()
lanewise_page(lanewise-page ${site})
lanewise_page(lanewise-test-page ${site_test} ${src}/app_web/page_console.cpp)
target_link_options(lanewise-test-page PRIVATE "-sEXPORTED_RUNTIME_METHODS=['ccall']")

# The page's own files, the font the game draws with (Debian's DejaVu, as on the desktop), and
# the icon painted by the game's own art code (run under Node at build time).
# (A path of the build machine: the toolchain's find_file looks only inside the browser's sysroot.)
set(LANEWISE_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
if(NOT EXISTS ${LANEWISE_FONT})
  message(FATAL_ERROR "${LANEWISE_FONT} is missing: run scripts/deps.sh")
endif()
foreach(folder ${site} ${site_test})
  foreach(file index.html manifest.webmanifest sw.js)
    configure_file(${src}/app_web/site/${file} ${folder}/${file} COPYONLY)
  endforeach()
  configure_file(${LANEWISE_FONT} ${folder}/lanewise-font.ttf COPYONLY)
endforeach()
add_executable(lanewise-icon ${PROJECT_SOURCE_DIR}/tools/icon/lanewise_icon.cpp)
target_link_libraries(lanewise-icon PRIVATE lw_art)
target_include_directories(lanewise-icon SYSTEM PRIVATE ${LANEWISE_HOST_HEADERS}/stb)
target_link_options(lanewise-icon PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
set_target_properties(lanewise-icon PROPERTIES SUFFIX ".js")
add_custom_command(OUTPUT ${site}/icon-256.png ${site_test}/icon-256.png
                   COMMAND node $<TARGET_FILE:lanewise-icon> ${site}/icon-256.png
                   COMMAND ${CMAKE_COMMAND} -E copy ${site}/icon-256.png ${site_test}/icon-256.png
                   DEPENDS lanewise-icon
                   COMMENT "Painting the page's icon")
add_custom_target(lanewise-site ALL DEPENDS ${site}/icon-256.png ${site_test}/icon-256.png lanewise-page
                                            lanewise-test-page)

# The site's files packed beside themselves (name.gz, and name.br where Debian's brotli is
# installed) at their smallest, for lanewise-server to hand to browsers that take them; made again
# whenever the page is linked.
find_program(LANEWISE_GZIP gzip)
find_program(LANEWISE_BROTLI brotli)
if(LANEWISE_GZIP)
  set(packed_files index.html lanewise.js lanewise.wasm lanewise-font.ttf manifest.webmanifest sw.js)
  set(pack_commands "")
  foreach(file ${packed_files})
    list(APPEND pack_commands COMMAND ${LANEWISE_GZIP} -9 -n -k -f ${site}/${file})
    if(LANEWISE_BROTLI)
      list(APPEND pack_commands COMMAND ${LANEWISE_BROTLI} -q 11 -k -f ${site}/${file})
    endif()
  endforeach()
  add_custom_command(TARGET lanewise-page POST_BUILD ${pack_commands} COMMENT "Packing the site's files (gzip, brotli)")
endif()

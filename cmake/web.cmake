# The browser build: emscripten, with the libraries scripts/web/build-deps.sh made for wasm.
set(ZIBBET_WEB_DEPS "" CACHE PATH "Prefix of the wasm libraries (scripts/web/build-deps.sh prints it)")
if(NOT ZIBBET_WEB_DEPS OR NOT EXISTS "${ZIBBET_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "ZIBBET_WEB_DEPS must name the prefix that scripts/web/build-deps.sh built")
endif()
list(APPEND CMAKE_PREFIX_PATH "${ZIBBET_WEB_DEPS}")
list(APPEND CMAKE_FIND_ROOT_PATH "${ZIBBET_WEB_DEPS}")

# Node 18 and later have a fetch of their own, which this emscripten's loader mistakes for a
# browser's when it reads the wasm file.
find_program(ZIBBET_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${ZIBBET_NODE};--no-experimental-fetch")

# The game throws and catches C++ exceptions; wasm's own are smaller and faster than emscripten's
# JavaScript ones. Debian's emscripten lacks a C++ library built for them and keeps its cache
# read-only, so emscripten builds one, once, into a cache beside the wasm libraries.
set(ZIBBET_EM_CONFIG "${CMAKE_BINARY_DIR}/emscripten.config")
file(READ /usr/share/emscripten/.emscripten ZIBBET_DEBIAN_EM_CONFIG)
string(REGEX REPLACE "\nFROZEN_CACHE *= *True[^\n]*" "\nFROZEN_CACHE = False" ZIBBET_EM_CONFIG_TEXT
       "${ZIBBET_DEBIAN_EM_CONFIG}")
file(WRITE "${ZIBBET_EM_CONFIG}" "${ZIBBET_EM_CONFIG_TEXT}\nCACHE = '${ZIBBET_WEB_DEPS}/emscripten-cache'\n")
add_compile_options("SHELL:--em-config ${ZIBBET_EM_CONFIG}" -fwasm-exceptions)
# EM_ASM blocks name their arguments $0, $1, ...
add_compile_options(-Wno-dollar-in-identifier-extension -Wno-gnu-zero-variadic-macro-arguments)
# A clang-only warning the native (GCC) build never shows, about tables of long texts split over lines.
add_compile_options(-Wno-string-concatenation)
add_link_options("SHELL:--em-config ${ZIBBET_EM_CONFIG}" -fwasm-exceptions -sALLOW_MEMORY_GROWTH=1)

add_library(PkgConfig::GMPXX INTERFACE IMPORTED)
target_include_directories(PkgConfig::GMPXX INTERFACE "${ZIBBET_WEB_DEPS}/include")
target_link_libraries(PkgConfig::GMPXX INTERFACE "${ZIBBET_WEB_DEPS}/lib/libgmpxx.a" "${ZIBBET_WEB_DEPS}/lib/libgmp.a")

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${ZIBBET_WEB_DEPS}/include/SDL2" "${ZIBBET_WEB_DEPS}/include")
foreach(lib SDL2_ttf SDL2_mixer SDL2_image freetype SDL2)
  target_link_libraries(PkgConfig::SDL2 INTERFACE "${ZIBBET_WEB_DEPS}/lib/lib${lib}.a")
endforeach()

set(ZIBBET_PLATFORM_LIBS "")
set(ZIBBET_BUILD_BENCH OFF CACHE BOOL "" FORCE)

# Under node the programs see the real file system, as the native ones do.
set(ZIBBET_NODE_LINK_FLAGS -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node-env.js")

function(zibbet_web_test_flags target)
  target_link_options(${target} PRIVATE ${ZIBBET_NODE_LINK_FLAGS})
endfunction()

find_file(ZIBBET_WEB_FONT NanumGothic.ttf PATHS /usr/share/fonts/truetype/nanum NO_CMAKE_FIND_ROOT_PATH
          REQUIRED)

# The page packs the typeface cut down to the letters of the game's own texts; the tests check it
# holds every one the game shows.
find_program(ZIBBET_PYFTSUBSET pyftsubset NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(ZIBBET_PACKED_FONT "${CMAKE_BINARY_DIR}/fonts/NanumGothic.ttf")
file(GLOB_RECURSE ZIBBET_TEXT_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/fonts/letters.txt"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/fonts"
  COMMAND Python3::Interpreter "${PROJECT_SOURCE_DIR}/scripts/web/font_letters.py" "${PROJECT_SOURCE_DIR}/src"
          "${CMAKE_BINARY_DIR}/fonts/letters.txt"
  DEPENDS ${ZIBBET_TEXT_SOURCES} "${PROJECT_SOURCE_DIR}/scripts/web/font_letters.py" VERBATIM)
# The TSI tables are the font maker's own hinting sources, which the cut cannot carry over.
add_custom_command(OUTPUT "${ZIBBET_PACKED_FONT}"
  COMMAND "${ZIBBET_PYFTSUBSET}" "${ZIBBET_WEB_FONT}" "--text-file=${CMAKE_BINARY_DIR}/fonts/letters.txt"
          "--output-file=${ZIBBET_PACKED_FONT}" --notdef-outline "--drop-tables+=TSI0,TSI1,TSI2,TSI3,TSI5"
  DEPENDS "${CMAKE_BINARY_DIR}/fonts/letters.txt" "${ZIBBET_WEB_FONT}" VERBATIM)
add_custom_target(zibbet_packed_font DEPENDS "${ZIBBET_PACKED_FONT}")

function(zibbet_web_targets)
  target_link_options(zibbet PRIVATE ${ZIBBET_NODE_LINK_FLAGS})

  # The page's own copy of the game, compiled for size: it is downloaded, and its frames take a
  # fraction of their budget. The tests and the simulated day under node keep the fast build, which
  # runs them twice as fast.
  get_target_property(sources zibbet_core SOURCES)
  add_library(zibbet_page_core STATIC ${sources})
  foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES COMPILE_DEFINITIONS LINK_LIBRARIES
                   INTERFACE_LINK_LIBRARIES)
    get_target_property(value zibbet_core ${property})
    set_target_properties(zibbet_page_core PROPERTIES ${property} "${value}")
  endforeach()
  target_compile_options(zibbet_page_core PRIVATE -Oz)

  # The page: the same game for the browser, its data folder on IndexedDB.
  set(page "${CMAKE_BINARY_DIR}/page")
  add_executable(zibbet_page src/app/main.cpp)
  target_compile_options(zibbet_page PRIVATE -Oz)
  target_link_libraries(zibbet_page PRIVATE zibbet_page_core)
  set_target_properties(zibbet_page PROPERTIES OUTPUT_NAME zibbet RUNTIME_OUTPUT_DIRECTORY "${page}")
  # The page is downloaded: its wasm optimised for size, which costs the game no speed that shows.
  # emmalloc is the smaller allocator.
  target_link_options(zibbet_page PRIVATE -Oz -sMALLOC=emmalloc "SHELL:-sBINARYEN_EXTRA_PASSES=--converge"
    -sENVIRONMENT=web -lidbfs.js -sFORCE_FILESYSTEM=1 -sEXIT_RUNTIME=0
    "SHELL:--preload-file ${ZIBBET_PACKED_FONT}@/fonts/NanumGothic.ttf"
    "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js")
  set_target_properties(zibbet_page PROPERTIES SUFFIX ".js"
                        LINK_DEPENDS "${PROJECT_SOURCE_DIR}/web/pre.js;${ZIBBET_PACKED_FONT}")
  add_dependencies(zibbet_page zibbet_packed_font)
  add_custom_command(TARGET zibbet_page POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${PROJECT_SOURCE_DIR}/web/index.html"
            "${PROJECT_SOURCE_DIR}/web/manifest.webmanifest" "${PROJECT_SOURCE_DIR}/web/icon.png"
            "${ZIBBET_WEB_FONT}" "${page}/"
    COMMAND ${CMAKE_COMMAND} "-DSOURCE=${PROJECT_SOURCE_DIR}/web/service-worker.js" "-DPAGE=${page}"
            -P "${PROJECT_SOURCE_DIR}/cmake/stamp_service_worker.cmake")
endfunction()

# The games server's calls are coroutines, whose frames and exception paths take much room at -O3;
# they wait on the network, so the smallest code costs nothing that shows.
set_source_files_properties(${PROJECT_SOURCE_DIR}/src/platform/services/server_session.cpp
                            ${PROJECT_SOURCE_DIR}/src/platform/services/network_games_service.cpp
                            PROPERTIES COMPILE_OPTIONS -Oz)

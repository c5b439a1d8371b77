# The browser build's side of the top-level CMakeLists: included instead of the desktop's
# system-library lookups when the toolchain is Emscripten. The libraries come from the prefix
# that scripts/web/build-deps.sh fills, named by PASTURE_WEB_PREFIX.

if(NOT PASTURE_WEB_PREFIX)
  message(FATAL_ERROR "PASTURE_WEB_PREFIX must name the folder of the browser build's libraries (make web sets it)")
endif()
list(APPEND CMAKE_PREFIX_PATH "${PASTURE_WEB_PREFIX}")
list(APPEND CMAKE_FIND_ROOT_PATH "${PASTURE_WEB_PREFIX}")

set(PASTURE_TESTS OFF CACHE BOOL "" FORCE)
set(PASTURE_BENCH OFF CACHE BOOL "" FORCE)

# A static file server cannot send the headers a page needs for shared memory, so the browser
# build has no threads: the ad network raises its events from the main loop instead.
add_compile_definitions(PASTURE_NO_THREADS)
add_library(Threads::Threads INTERFACE IMPORTED)
# Fonts are packed with the content; there is no fontconfig to ask.
add_library(Fontconfig::Fontconfig INTERFACE IMPORTED)

# The toolchain ships a config of its own SDL port, which would download; ours comes first.
set(SDL2_DIR "${PASTURE_WEB_PREFIX}/lib/cmake/SDL2" CACHE PATH "" FORCE)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(Freetype REQUIRED)
find_package(ZLIB REQUIRED)

# The static SDL libraries export only their "-static" targets and leave their own link needs to
# the program; the desktop's target names stand for them here.
foreach(lib SDL2 SDL2_ttf SDL2_image SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()
target_link_libraries(SDL2_ttf::SDL2_ttf INTERFACE Freetype::Freetype ZLIB::ZLIB)

find_library(SQLITE_LIBRARY sqlite3 REQUIRED)
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION "${SQLITE_LIBRARY}")

find_library(GMP_LIBRARY gmp REQUIRED)
find_library(GMPXX_LIBRARY gmpxx REQUIRED)
add_library(PkgConfig::GMPXX INTERFACE IMPORTED)
target_link_libraries(PkgConfig::GMPXX INTERFACE "${GMPXX_LIBRARY}" "${GMP_LIBRARY}")

# The content is packed into the page's data file under this folder.
set(PASTURE_ASSETS_DIR "/assets")

# The game catches exceptions (routines, text parsing), which the toolchain turns off by default.
add_compile_options(-fexceptions)
# platform/core/Coroutine.h picks <experimental/coroutine> on purpose here.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

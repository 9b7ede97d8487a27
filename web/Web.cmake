# The browser build (included from the top CMakeLists.txt when building with emcc). The libraries
# come from the wasm prefix scripts/web fills: SDL2 and Bullet built from Debian's sources, stb's
# implementation, and links to Debian's header-only libraries. Nothing is taken from the host.
find_package(SDL2 CONFIG REQUIRED)
if(NOT TARGET SDL2::SDL2)
    add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
foreach(tgt PkgConfig::BULLET PkgConfig::STB)
    get_target_property(_inc ${tgt} INTERFACE_INCLUDE_DIRECTORIES)
    set_target_properties(${tgt} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${_inc}")
endforeach()

# Header-only libraries, under the names the desktop build gets from their packages.
foreach(lib "glm::glm;glm/glm.hpp" "nlohmann_json::nlohmann_json;nlohmann/json.hpp" "CLI11::CLI11;CLI/CLI.hpp")
    list(GET lib 0 target)
    list(GET lib 1 header)
    string(MAKE_C_IDENTIFIER "${target}" var)
    find_path(${var}_DIR ${header} REQUIRED)
    add_library(${target} INTERFACE IMPORTED)
    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${${var}_DIR}"
        INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${${var}_DIR}")
endforeach()

set(HAULERS_PLATFORM_LIBS "")
# The desktop backends: the browser has its own under src/platform/web.
set(HAULERS_EXCLUDED_SOURCES "/src/platform/(navmesh/NavMeshRecast|ui/UiFontFileFontconfig)\\.cpp$")

# clang 14's libc++ keeps coroutines under std::experimental and warns that it is deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)

set(HAULERS_WEB_FONT "" CACHE FILEPATH "The UI font cut for the page (made by scripts/web)")

# The page: WebGL 2 only, growing memory, the scene data and the font packed (the page keeps the
# save folder in IndexedDB itself: web/page/saves.js).
function(haulers_web_page target)
    if(NOT EXISTS "${HAULERS_WEB_FONT}")
        message(FATAL_ERROR "HAULERS_WEB_FONT: expected the cut UI font (scripts/web makes it), got \"${HAULERS_WEB_FONT}\"")
    endif()
    set(web "${CMAKE_SOURCE_DIR}/web/page")
    set_target_properties(${target} PROPERTIES SUFFIX ".html")
    # The game's side of the page: its test hooks (in the executable: nothing else calls them).
    file(GLOB web_game_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/web/*.cpp")
    target_sources(${target} PRIVATE ${web_game_sources})
    target_compile_definitions(haulers_game PUBLIC HAULERS_DATA_DIR="/data")
    target_link_options(${target} PRIVATE
        -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
        -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
        -sENVIRONMENT=web -sMINIFY_HTML=0
        -sEXPORTED_RUNTIME_METHODS=[FS,ccall]
        "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-funcs.json"
        "SHELL:--js-library ${web}/bridge.js"
        "SHELL:--shell-file ${web}/shell.html"
        "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
        "SHELL:--preload-file ${HAULERS_WEB_FONT}@/fonts/ui.ttf")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
        "${web}/bridge.js" "${web}/shell.html" "${web}/library-funcs.json" "${HAULERS_WEB_FONT}")
endfunction()

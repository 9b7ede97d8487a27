# Writes the C++ file that holds the build's version: the project version, plus the commit when
# the sources are a git checkout (and ".dirty" when tracked files differ from it). Run at every
# build (cmake -P); the file is rewritten only when the text changes, so nothing else rebuilds.
#   -DVERSION=1.2.3 -DSOURCE_DIR=<checkout> -DOUT=<file.cpp>
set(text "${VERSION}")
find_program(GIT_EXECUTABLE git)
if(GIT_EXECUTABLE AND EXISTS "${SOURCE_DIR}/.git")
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short=10 HEAD
        OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc ERROR_QUIET)
    if(rc EQUAL 0 AND commit MATCHES "^[0-9a-f]+$")
        set(text "${VERSION}+${commit}")
        execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
            OUTPUT_VARIABLE changes RESULT_VARIABLE rc ERROR_QUIET)
        if(rc EQUAL 0 AND NOT changes STREQUAL "")
            string(APPEND text ".dirty")
        endif()
    endif()
endif()
set(content "// Made by packaging/BuildVersion.cmake at build time.\n#include \"platform/app/BuildVersion.h\"\n\nconst char* BuildVersion() { return \"${text}\"; }\n")
if(EXISTS "${OUT}")
    file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL content)
    file(WRITE "${OUT}" "${content}")
endif()

# What `cmake --install` puts in place, for a package or a prefix of one's own:
#   bin/haulers                                 the game (finds its data from its own folder)
#   share/haulers/scenes/                       the arena's layout and tuning (HAULERS_INSTALL_DATADIR)
#   share/applications/haulers.desktop          the menu entry
#   share/icons/hicolor/NxN/apps/ID.png         the icon in the usual sizes, drawn by haulers_icons
#   share/metainfo/ID.metainfo.xml              the software centre's description
#   share/man/man6/haulers.6.gz                 the man page, its options taken from --help
#   share/doc/haulers/{copyright,changelog.Debian.gz}
# The UI font is the system's (fonts-wqy-microhei, a dependency of the package).

# Who makes the game and where it lives. The id is the reverse domain name software centres know
# the game by; the icon and the metainfo are named after it. The menu entry keeps the binary's
# name: the game's window is named after its binary (SDL's X11 class and Wayland app id), and
# that is how a desktop matches a window to its menu entry and icon.
set(HAULERS_APP_ID "io.haulers.haulers")
set(HAULERS_DEVELOPER "The haulers developers" CACHE STRING "Who makes the game")
set(HAULERS_MAINTAINER "The haulers developers <maintainers@haulers.example>" CACHE STRING
    "The package's maintainer: Name <address>")
set(HAULERS_HOMEPAGE "https://haulers.example/" CACHE STRING "The game's home page")
set(HAULERS_SCREENSHOT_URL "https://haulers.example/screenshots/" CACHE STRING
    "Where the screenshots made by haulers_screenshots are published")
set(HAULERS_LICENSE "LicenseRef-proprietary" CACHE STRING "SPDX expression of the game's licence")
# The day this version was released (the metainfo's release and the package's changelog).
set(HAULERS_RELEASE_DATE "2026-12-25")
set(HAULERS_RELEASE_DATE_RFC2822 "Fri, 25 Dec 2026 12:00:00 +0000")
set(HAULERS_DEB_VERSION "${PROJECT_VERSION}-1")

# The screenshots the software centre shows: name, the options of the run, its caption. Taken by
# the game itself (haulers_screenshots) at 720x1280, off-screen, from a fresh save and the scene file
# the package ships (a package build does not read the checkout by itself).
set(HAULERS_SCREENSHOTS
    "lobby|--at 2|The lobby: your home, the chapter's levels and the start button"
    "match|--autoplay --at 30|Carrying a stack of wood and iron across the arena, the leaders in the corner"
    "finale|--autoplay --at 72|Time is up: the homes are built and the turret aims its missiles")

set(_pkg "${CMAKE_BINARY_DIR}/packaging")
file(MAKE_DIRECTORY "${_pkg}")

set(HAULERS_SCREENSHOTS_XML "")
set(_first TRUE)
foreach(shot IN LISTS HAULERS_SCREENSHOTS)
    string(REPLACE "|" ";" shot "${shot}")
    list(GET shot 0 name)
    list(GET shot 2 caption)
    if(_first)
        set(type " type=\"default\"")
        set(_first FALSE)
    else()
        set(type "")
    endif()
    string(APPEND HAULERS_SCREENSHOTS_XML
        "    <screenshot${type}>\n      <caption>${caption}</caption>\n"
        "      <image type=\"source\" width=\"720\" height=\"1280\">${HAULERS_SCREENSHOT_URL}${name}.png</image>\n"
        "    </screenshot>\n")
endforeach()
string(REGEX REPLACE "\n$" "" HAULERS_SCREENSHOTS_XML "${HAULERS_SCREENSHOTS_XML}")

configure_file(packaging/haulers.desktop.in "${_pkg}/haulers.desktop" @ONLY)
configure_file(packaging/haulers.metainfo.xml.in "${_pkg}/${HAULERS_APP_ID}.metainfo.xml" @ONLY)
configure_file(packaging/copyright.in "${_pkg}/copyright" @ONLY)
configure_file(packaging/changelog.in "${_pkg}/changelog.Debian" @ONLY)

# The icons, drawn at build time by the game's own art code.
set(HAULERS_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(_icons "")
foreach(size IN LISTS HAULERS_ICON_SIZES)
    set(png "${_pkg}/icons/hicolor/${size}x${size}/apps/${HAULERS_APP_ID}.png")
    add_custom_command(OUTPUT "${png}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${_pkg}/icons/hicolor/${size}x${size}/apps"
        COMMAND haulers_icons ${size} "${png}"
        DEPENDS haulers_icons COMMENT "Drawing the ${size}px icon" VERBATIM)
    list(APPEND _icons "${png}")
endforeach()

# The man page, with the binary's own option list; gzip -n keeps it byte-identical between builds.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
add_custom_command(OUTPUT "${_pkg}/haulers.6.gz"
    COMMAND ${Python3_EXECUTABLE} "${CMAKE_SOURCE_DIR}/packaging/make-manpage.py"
        "${CMAKE_SOURCE_DIR}/packaging/haulers.6.in" $<TARGET_FILE:haulers> ${PROJECT_VERSION}
        "${CMAKE_INSTALL_PREFIX}/${HAULERS_INSTALL_DATADIR}" "${_pkg}/haulers.6"
    COMMAND gzip -9nf "${_pkg}/haulers.6"
    DEPENDS haulers packaging/make-manpage.py packaging/haulers.6.in COMMENT "Writing the man page" VERBATIM)
add_custom_command(OUTPUT "${_pkg}/changelog.Debian.gz"
    COMMAND gzip -9nkf "${_pkg}/changelog.Debian"
    DEPENDS "${_pkg}/changelog.Debian" VERBATIM)
add_custom_target(haulers_desktop_files ALL DEPENDS ${_icons} "${_pkg}/haulers.6.gz" "${_pkg}/changelog.Debian.gz")

install(TARGETS haulers RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY data/ DESTINATION "${HAULERS_INSTALL_DATADIR}")
install(FILES "${_pkg}/haulers.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${_pkg}/${HAULERS_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
foreach(size IN LISTS HAULERS_ICON_SIZES)
    install(FILES "${_pkg}/icons/hicolor/${size}x${size}/apps/${HAULERS_APP_ID}.png"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
install(FILES "${_pkg}/haulers.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${_pkg}/copyright" "${_pkg}/changelog.Debian.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# The screenshots for the metainfo (not in the package: the software centre fetches them from
# HAULERS_SCREENSHOT_URL). Not part of the default build: each takes a minute of drawing.
set(_shots "")
foreach(shot IN LISTS HAULERS_SCREENSHOTS)
    string(REPLACE "|" ";" shot "${shot}")
    list(GET shot 0 name)
    list(GET shot 1 options)
    separate_arguments(options UNIX_COMMAND "${options}")
    set(png "${_pkg}/screenshots/${name}.png")
    add_custom_command(OUTPUT "${png}"
        COMMAND ${CMAKE_COMMAND} -E rm -rf "${_pkg}/screenshots/save-${name}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${_pkg}/screenshots/save-${name}"
        COMMAND ${CMAKE_COMMAND} -E env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
            $<TARGET_FILE:haulers> --headless --seed 1 --size 720x1280 --data-dir "${_pkg}/screenshots/save-${name}"
            --scene "${CMAKE_SOURCE_DIR}/data/scenes/game.json"
            ${options} --screenshot "${png}"
        COMMAND ${CMAKE_COMMAND} -E rm -rf "${_pkg}/screenshots/save-${name}"
        DEPENDS haulers COMMENT "Taking the ${name} screenshot" VERBATIM)
    list(APPEND _shots "${png}")
endforeach()
add_custom_target(haulers_screenshots DEPENDS ${_shots})

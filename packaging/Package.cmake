# The Debian package (scripts/package runs CPack on a build configured with HAULERS_PACKAGE=ON).
# Its dependencies come from the libraries the binary links (dpkg-shlibdeps), plus the UI font.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME haulers)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${HAULERS_MAINTAINER}")
set(CPACK_PACKAGE_VENDOR "${HAULERS_DEVELOPER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-thumb arena game of carrying and building")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
# Stripped as Debian's own packages are (dh_strip): symbols and the compiler's notes removed.
install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note --strip-unneeded
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/haulers\" COMMAND_ERROR_IS_FATAL ANY)")
# The changelog's first entry closes no Debian bug: the package is not uploaded to Debian's archive.
install(FILES packaging/lintian-overrides DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME haulers)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HAULERS_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${HAULERS_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Beyond what it links: the UI font, and the GL and EGL loaders that SDL and epoxy open at run time.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wqy-microhei, libgl1, libegl1")
# The long description under the summary (CPack indents it and marks the empty line).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Eight characters, you and seven bots, run over an arena picking up wood,
stone, iron, gold and coins just by running over them. What you pick up is
stacked on your back and slows you down; touch your own home to deliver it
and grow your bunker.

Release the stick to strike a nearby rival. After 60 seconds a missile salvo
falls on every home outside the top three.")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

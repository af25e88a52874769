# The Debian package, built with `cpack -G DEB` in the build folder (or the `package`
# target): zymora_VERSION_ARCH.deb holding what the install rules install, its dependencies
# found by dpkg-shlibdeps from the libraries the programs link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zymora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Zymora project")
set(CPACK_PACKAGE_CONTACT "${ZYMORA_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-player strategy board game")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZYMORA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Without it the game still runs on X11; with it, natively under a Wayland compositor.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Red and green hold pieces on a grid of 5 to 9 rows by 5 to 9 columns. A move
grows a piece into an empty neighbouring cell or jumps it two cells away, and
every enemy piece around the cell it lands on changes colour.

Play with the mouse against another person or the computer, or watch the
computer play itself. The package also holds zymora-cli, which counts
positions, finds the best move and plays whole games from the command line.")
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/DebianGames.cmake)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
include(CPack)

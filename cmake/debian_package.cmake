# The Debian package: `cpack -G DEB` (or the package target) in a build folder makes
# pelmora_<version>_amd64.deb of the install components "shared" and "debian", laid out
# under /usr as Debian's games are. dpkg-shlibdeps finds what it depends on.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_CONTACT "The Pelmora Golf team <team@pelmora.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one hole of 3-D mini-golf")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "A small, complete 3-D mini-golf game: one hole, one player. A sloped, rippled\n"
    "course seen from a camera orbiting the ball; the putter is aimed and swung\n"
    "with the mouse. Collect all three energy coins, then sink the ball, within 20\n"
    "strokes. Walls and sliding blocks bounce the ball, water costs a stroke, and\n"
    "the windmill throws the ball across to the hole's green.\n"
    "\n"
    "It also plays itself (--demo), and records and replays games, in the window\n"
    "or without one.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${PELMORA_DEBIAN_PREFIX})
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};shared;/"
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};debian;/")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)

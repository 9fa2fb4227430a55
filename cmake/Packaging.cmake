# `make package` (the `package` target) builds a Debian package of the installed files:
# the program, its content, the launcher entry, the metadata and the icon.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME strikeline)
set(CPACK_PACKAGE_VENDOR "Strikeline developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "single-player first-person shooter")
# CPack puts the summary first and indents these lines under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Campaign levels whose enemies come in waves, a timed team deathmatch against\n\
computer-controlled teams, a small arsenal and a weapon shop. Plays with\n\
keyboard and mouse, a gamepad or touch.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Strikeline developers <strikeline@invalid>")
# The libraries the program links come from dpkg-shlibdeps; these are loaded at run time instead:
# the UI's fonts, and OpenGL and EGL, which SDL and libepoxy open themselves.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
include(CPack)

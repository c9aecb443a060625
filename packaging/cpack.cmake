# One Debian package with both programs, made from what `cmake --install` installs (see
# packaging/CMakeLists.txt): `cpack -G DEB` in the build folder writes harmoval-sonavik_*.deb.
# Its dependencies come from the programs' own links (dpkg-shlibdeps) plus the one font family
# the windows use, SDL2, which the programs load at their first sound rather than link, and Qt's
# translations, which they load at start.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${HS_DEB_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Harmoval and Sonavik developers")
set(CPACK_PACKAGE_CONTACT
    "The Harmoval and Sonavik developers <developers@harmovalsonavik.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Danish music-teaching programs: tunings and additive synthesis")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${HS_DEB_REVISION})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${HS_PROJECT_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Every folder in the package is rwxr-xr-x, whatever the umask of whoever builds it (Debian 13
# gives new users 0002, which would make them group-writable).
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                                                GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The font package follows the family the windows ask for (gui/look.h), so the two cannot part.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/gui/look.h)
file(STRINGS ${PROJECT_SOURCE_DIR}/gui/look.h HS_FONT_LINE REGEX "kFontFamily = \"")
string(REGEX REPLACE ".*kFontFamily = \"([^\"]*)\".*" "\\1" HS_FONT_FAMILY "${HS_FONT_LINE}")
if(HS_FONT_FAMILY STREQUAL "DejaVu Sans")
  set(HS_FONT_PACKAGE fonts-dejavu-core)
elseif(HS_FONT_FAMILY STREQUAL "Liberation Sans")
  # Liberation Sans 2 is fonts-liberation from Debian 13 on and fonts-liberation2 before (where
  # fonts-liberation is still version 1, with other metrics).
  set(HS_FONT_PACKAGE "fonts-liberation (>= 1:2) | fonts-liberation2")
else()
  message(FATAL_ERROR "packaging/cpack.cmake knows no Debian package for the windows' font "
                      "'${HS_FONT_FAMILY}' (gui/look.h): add it there and to scripts/setup.")
endif()
# Qt's own translations make the file dialogs and standard buttons Danish on a Danish desktop.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "${HS_FONT_PACKAGE}, libsdl2-2.0-0 (>= 2.0.18), qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Harmoval draws the twelve pitch classes as a lattice of roots, thirds and
fifths whose heights show how far each interval is from pure; pupils compare
seven historical temperaments, tune by hand and listen to triads and chorales.
.
Sonavik is a small additive synthesizer: ten partials, preset spectra, an
envelope, vibrato and a melody of up to twenty notes, so that pupils hear what
a tone is made of.")
include(CPack)

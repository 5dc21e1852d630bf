# The Debian package of the programs: `make package` (release build) writes
# build/release/ortix-sarvo_<version>-1_<arch>.deb, which installs what packaging/ installs.
# The Qt libraries the programs link are found by dpkg-shlibdeps (package dpkg-dev); Qt's
# platform plugins and its Italian translations are runtime files no linker sees, so they are
# named here.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "ortix-sarvo")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Ortix and Sarvo developers")
set(CPACK_PACKAGE_CONTACT "Ortix and Sarvo developers <sviluppo@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "least-squares station adjustment and plane triangle solver")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://git.example.org/topografia/ortix-sarvo")
# The first line of Description is the summary above; this is the text below it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Desktop tools for land surveyors, with an Italian interface; angles in gon.
Ortix adjusts the plane position of one station by least squares from
directions, bearings and sides to known points, with provisional coordinates,
field-book import, blunder detection and reports. Sarvo solves a plane
triangle from three of its elements. ortix-cli and sarvo-cli run the same
computations from the command line.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core")
# Native Wayland windows; without it the programs run through XWayland.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "qt6-wayland")

include(CPack)

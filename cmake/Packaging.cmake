# `cpack -G DEB` in a build folder makes an installable Debian package of the
# desktop program with its desktop entry, MIME type and icons. The
# MIME and desktop databases are refreshed by the triggers of
# shared-mime-info and desktop-file-utils; no maintainer scripts are needed.
if(NOT LOBESET_BUILD_GUI)
  return()
endif()

set(CPACK_PACKAGE_NAME "convertlobeset")
set(CPACK_PACKAGE_VENDOR "convertLobeset developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts antenna analyzer sweep archives (.lobeset) into Touchstone files (.s1p)")
set(CPACK_PACKAGE_DESCRIPTION
  "convertLobeset lists the sweep archives of a folder, converts the selected ones into Touchstone one-port files and reports every archive that could not be read or written.")
set(CPACK_PACKAGE_CONTACT "convertLobeset developers <convertlobeset@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the Qt and C++ runtime packages, found by dpkg-shlibdeps
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")

include(CPack)

# What the Debian package holds besides the two programs (their install rules
# are in desktop/app/ and cli/): manual pages, AppStream metadata, the sample
# archives, copyright and changelogs; and the package itself, made by
# `cpack -G DEB` in a build folder (tools/check-package.sh builds and checks
# it). The MIME and desktop databases are refreshed by the triggers of
# shared-mime-info and desktop-file-utils; no maintainer scripts are needed.
if(NOT LOBESET_BUILD_GUI)
  return()
endif()
include(GNUInstallDirs)

set(LOBESET_PACKAGE_NAME "convertlobeset")
set(LOBESET_MAINTAINER "convertLobeset developers <maintainers@convertlobeset.org>")
set(LOBESET_DEBIAN_REVISION 1)
set(LOBESET_DEBIAN_VERSION "${PROJECT_VERSION}-${LOBESET_DEBIAN_REVISION}")
# Date printed in the manual pages' footer: a release setting, like the
# About box's date, so that builds are reproducible.
set(LOBESET_MANUAL_DATE "2026-12-16")

set(packaging_src ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${LOBESET_PACKAGE_NAME})

# Manual pages and the Debian changelog carry the version; Debian wants them
# compressed with gzip -9n (no name, no time stamp: reproducible).
function(lobeset_gzipped_file input output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" gzip ${input} ${output}
    DEPENDS ${input}
    VERBATIM)
endfunction()

set(gzipped_files)
foreach(page convertLobeset.1 lobeset2s1p.1)
  configure_file(${packaging_src}/${page}.in ${packaging_out}/${page} @ONLY)
  lobeset_gzipped_file(${packaging_out}/${page} ${packaging_out}/${page}.gz)
  list(APPEND gzipped_files ${packaging_out}/${page}.gz)
  install(FILES ${packaging_out}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
configure_file(${packaging_src}/changelog.Debian.in ${packaging_out}/changelog.Debian @ONLY)
lobeset_gzipped_file(${packaging_out}/changelog.Debian ${packaging_out}/changelog.Debian.gz)
lobeset_gzipped_file(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${packaging_out}/changelog.gz)
list(APPEND gzipped_files ${packaging_out}/changelog.Debian.gz ${packaging_out}/changelog.gz)
add_custom_target(packaging_files ALL DEPENDS ${gzipped_files})

set(metainfo org.convertlobeset.convertlobeset.metainfo.xml)
configure_file(${packaging_src}/${metainfo}.in ${packaging_out}/${metainfo} @ONLY)

install(FILES ${packaging_out}/${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging_src}/copyright ${packaging_out}/changelog.Debian.gz ${packaging_out}/changelog.gz
        DESTINATION ${doc_dir})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${doc_dir})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/samples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/convertLobeset/samples)

set(CPACK_PACKAGE_NAME "${LOBESET_PACKAGE_NAME}")
set(CPACK_PACKAGE_VENDOR "convertLobeset developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${LOBESET_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "converter from antenna analyzer sweeps to Touchstone files")
# Debian's extended description (CPack puts the summary above it as the
# synopsis): lines below 80 columns, paragraphs apart.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "convertLobeset converts sweep archives (.lobeset files saved by the PC
software of QZ-series antenna analyzers) into Touchstone one-port files
(.s1p): the frequency and S11, normalised to the reference resistance.

The package holds the desktop app convertLobeset, which lists a folder,
converts the selected sweeps and previews one as SWR, R and X and a Smith
chart, and the command-line converter lobeset2s1p for batches and scripts.
Sample archives are in /usr/share/convertLobeset/samples.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE "${LOBESET_DEBIAN_REVISION}")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://convertlobeset.org/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # the Qt and C++ runtime packages, found by dpkg-shlibdeps
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")

include(CPack)

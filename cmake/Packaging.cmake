# The Debian packages, made by `cpack -G DEB` in a build folder
# (tools/check-package.sh checks them, tools/release.sh builds them twice and
# compares the bytes):
#   lobeset2s1p     the command-line converter (install component "cli"),
#                   its manual page, bash completion and the sample archives;
#   convertlobeset  the desktop app (component "desktop"): its manual page,
#                   desktop entry, icons, file type and AppStream metadata;
#                   it depends on lobeset2s1p of the same version.
# The programs' own install rules are in cli/ and desktop/app/. The MIME,
# desktop and icon caches are refreshed by the triggers of shared-mime-info,
# desktop-file-utils and hicolor-icon-theme; no maintainer scripts are needed.
include(GNUInstallDirs)

set(LOBESET_MAINTAINER "convertLobeset developers <maintainers@convertlobeset.org>")
set(LOBESET_DEBIAN_REVISION 1)
set(LOBESET_DEBIAN_VERSION "${PROJECT_VERSION}-${LOBESET_DEBIAN_REVISION}")
# Both packages come from one source, named as the Debian changelog names it.
set(LOBESET_SOURCE_PACKAGE "convertlobeset")
set(LOBESET_CLI_PACKAGE "lobeset2s1p")
set(LOBESET_DESKTOP_PACKAGE "convertlobeset")
# Date printed in the manual pages' footer: a release setting, like the
# About box's date, so that builds are reproducible.
set(LOBESET_MANUAL_DATE "2026-12-16")

set(packaging_src ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_out ${PROJECT_BINARY_DIR}/packaging)

# Manual pages and the Debian changelog carry the version; Debian wants them
# compressed with gzip -9n (no name, no time stamp: reproducible).
function(lobeset_gzipped_file input output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" gzip ${input} ${output}
    DEPENDS ${input}
    VERBATIM)
endfunction()

set(gzipped_files)
set(manual_pages lobeset2s1p.1:cli)
if(LOBESET_BUILD_GUI)
  list(APPEND manual_pages convertLobeset.1:desktop)
endif()
foreach(page_and_component ${manual_pages})
  string(REPLACE ":" ";" page_and_component ${page_and_component})
  list(GET page_and_component 0 page)
  list(GET page_and_component 1 component)
  configure_file(${packaging_src}/${page}.in ${packaging_out}/${page} @ONLY)
  lobeset_gzipped_file(${packaging_out}/${page} ${packaging_out}/${page}.gz)
  list(APPEND gzipped_files ${packaging_out}/${page}.gz)
  install(FILES ${packaging_out}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
endforeach()
configure_file(${packaging_src}/changelog.Debian.in ${packaging_out}/changelog.Debian @ONLY)
lobeset_gzipped_file(${packaging_out}/changelog.Debian ${packaging_out}/changelog.Debian.gz)
lobeset_gzipped_file(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${packaging_out}/changelog.gz)
list(APPEND gzipped_files ${packaging_out}/changelog.Debian.gz ${packaging_out}/changelog.gz)
add_custom_target(packaging_files ALL DEPENDS ${gzipped_files})

# Each package has its own copyright file and changelogs, as Debian wants;
# the README, which tells of both programs, comes with each.
set(package_components cli)
if(LOBESET_BUILD_GUI)
  list(APPEND package_components desktop)
endif()
foreach(component ${package_components})
  string(TOUPPER ${component} upper)
  install(FILES ${packaging_src}/copyright ${packaging_out}/changelog.Debian.gz ${packaging_out}/changelog.gz
                ${PROJECT_SOURCE_DIR}/README.md
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${LOBESET_${upper}_PACKAGE} COMPONENT ${component})
endforeach()

# The samples come with the command line: its --help and manual page convert
# them as their first example, and the desktop package brings it along.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/samples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/convertLobeset/samples
        COMPONENT cli)

if(LOBESET_BUILD_GUI)
  set(metainfo ${LOBESET_APP_ID}.metainfo.xml)
  configure_file(${packaging_src}/org.convertlobeset.convertlobeset.metainfo.xml.in ${packaging_out}/${metainfo} @ONLY)
  install(FILES ${packaging_out}/${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT desktop)
endif()

set(CPACK_PACKAGE_VENDOR "convertLobeset developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${LOBESET_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL ${package_components})
set(CPACK_DEB_COMPONENT_INSTALL ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE "${LOBESET_DEBIAN_REVISION}")
set(CPACK_DEBIAN_PACKAGE_SOURCE "${LOBESET_SOURCE_PACKAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://convertlobeset.org/")
# The shared libraries each program needs, found by dpkg-shlibdeps: nothing
# is named by hand, so the command line's list is only what it links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Debian's descriptions: a synopsis, then lines below 80 columns, paragraphs
# apart.
set(CPACK_DEBIAN_CLI_PACKAGE_NAME "${LOBESET_CLI_PACKAGE}")
set(CPACK_DEBIAN_CLI_DESCRIPTION "converter from antenna analyzer sweeps to Touchstone files
lobeset2s1p converts sweep archives (.lobeset files saved by the PC software
of QZ-series antenna analyzers) into Touchstone one-port files (.s1p): the
frequency and S11, normalised to the reference resistance. It converts
files and folders in batches, for scripts, several archives at a time, and
prints each sweep's figures (span, minimum SWR, bandwidths) on request.

This package holds the command-line program alone, with its bash
completion. Sample archives are in /usr/share/convertLobeset/samples. The
desktop app is in the package convertlobeset.")

set(CPACK_DEBIAN_DESKTOP_PACKAGE_NAME "${LOBESET_DESKTOP_PACKAGE}")
set(CPACK_DEBIAN_DESKTOP_PACKAGE_DEPENDS "${LOBESET_CLI_PACKAGE} (= ${LOBESET_DEBIAN_VERSION})")
set(CPACK_DEBIAN_DESKTOP_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")
set(CPACK_DEBIAN_DESKTOP_DESCRIPTION "desktop app converting antenna analyzer sweeps to Touchstone files
convertLobeset converts sweep archives (.lobeset files saved by the PC
software of QZ-series antenna analyzers) into Touchstone one-port files
(.s1p): the frequency and S11, normalised to the reference resistance.

It lists a folder, converts the selected sweeps and previews one as SWR,
R and X and a Smith chart; .lobeset files open with it. The command-line
converter lobeset2s1p, which writes the same files, comes with it.")

# At packaging time: the packages' time stamps from the last commit, and the
# compiler's .comment sections taken out of the programs (cmake/).
configure_file(${PROJECT_SOURCE_DIR}/cmake/CPackProjectConfig.cmake.in
               ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/ReproducibleStaging.cmake)

include(CPack)

# What the packages hold and nothing else (no fuzz target, no test tool):
# what tools/release.sh builds.
add_custom_target(packaged)
add_dependencies(packaged lobeset2s1p packaging_files)
if(LOBESET_BUILD_GUI)
  add_dependencies(packaged convertLobeset desktop_icons)
endif()

# lobeset2s1p.exe run under wine beside the Linux program of the release
# build (which ./run-tests builds first): the same files, messages and exit
# statuses, and the profile read from the registry. Only where the Windows
# edition is cross-built and wine runs it.
if(NOT WIN32 OR NOT CMAKE_CROSSCOMPILING)
  return()
endif()
set(LOBESET_LINUX_BUILD_DIR ${PROJECT_SOURCE_DIR}/build/release
    CACHE PATH "The Linux build whose lobeset2s1p and make_lobeset the Windows program is compared with")
# The wine the toolchain runs programs with: the emulator's last word.
list(GET CMAKE_CROSSCOMPILING_EMULATOR -1 LOBESET_WINE)
add_test(NAME lobeset2s1p_under_wine
  COMMAND /usr/bin/python3 ${TOPIC_DIR}/lobeset2s1p_under_wine.py
          ${LOBESET_WINE} $<TARGET_FILE:lobeset2s1p> ${LOBESET_LINUX_BUILD_DIR}/cli/lobeset2s1p
          ${LOBESET_LINUX_BUILD_DIR}/tests/support/make_lobeset ${PROJECT_SOURCE_DIR}/samples
          ${CMAKE_CURRENT_BINARY_DIR}/lobeset2s1p_under_wine)
# Without the Linux build there is nothing to compare with: skipped, and said.
set_tests_properties(lobeset2s1p_under_wine PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)

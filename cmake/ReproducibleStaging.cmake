# Run by cpack on the packages' staged files before it packs them. The
# programs lose their ".comment" sections: they name the compiler and the
# C library's start files, which say nothing about the program and differ
# between build machines. (cpack has stripped them already and gives every
# file the time SOURCE_DATE_EPOCH when it packs it.)
if(NOT CPACK_TEMPORARY_DIRECTORY MATCHES "/_CPack_Packages/")
  # Anywhere else it would rewrite the programs of whatever folder it got.
  message(FATAL_ERROR "ReproducibleStaging.cmake runs in cpack's staging folder only, not in "
                      "\"${CPACK_TEMPORARY_DIRECTORY}\"")
endif()
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(path IN LISTS staged)
  if(IS_SYMLINK "${path}")
    continue()
  endif()
  file(READ "${path}" magic LIMIT 4 HEX)
  if(magic STREQUAL "7f454c46")
    execute_process(COMMAND objcopy --remove-section=.comment "${path}" RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "objcopy could not take the .comment section out of ${path}")
    endif()
  endif()
endforeach()

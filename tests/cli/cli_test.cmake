lobeset_add_test(cli_test
  SOURCES cli_test.cpp
  LIBS conversion preview profile archive_writer)
# The tests run the built program.
add_dependencies(cli_test lobeset2s1p)
target_compile_definitions(cli_test PRIVATE LOBESET_CLI_TEST_DIR="${TOPIC_DIR}")

# The command line needs no Qt: none of the libraries it loads is Qt's.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  add_test(NAME lobeset2s1p_links_no_qt
    COMMAND /bin/sh -c "ldd \"$1\" > \"$2\" && grep -q libc \"$2\" && ! grep -i qt \"$2\""
            sh $<TARGET_FILE:lobeset2s1p> ${CMAKE_CURRENT_BINARY_DIR}/lobeset2s1p_libraries.txt)
endif()

# A line model no one here wrote: scikit-rf (Debian's python3-scikit-rf)
# cascades and de-embeds the lines the program takes out and puts in.
add_test(NAME feed_line_skrf_interop
  COMMAND /usr/bin/python3 ${TOPIC_DIR}/feed_line_skrf_interop.py
          $<TARGET_FILE:make_lobeset> $<TARGET_FILE:lobeset2s1p> ${CMAKE_CURRENT_BINARY_DIR}/feed_line_skrf)
set_tests_properties(feed_line_skrf_interop PROPERTIES ENVIRONMENT "${LOBESET_TEST_ENVIRONMENT}")

# --summary end to end, text and JSON, and its figures against what
# scikit-rf reads from the same sweep's full-precision file.
add_test(NAME summary_skrf_interop
  COMMAND /usr/bin/python3 ${TOPIC_DIR}/summary_skrf_interop.py
          $<TARGET_FILE:make_lobeset> $<TARGET_FILE:lobeset2s1p> ${CMAKE_CURRENT_BINARY_DIR}/summary_skrf)
set_tests_properties(summary_skrf_interop PROPERTIES ENVIRONMENT "${LOBESET_TEST_ENVIRONMENT}")

lobeset_add_test(matching_test
  SOURCES preferred_values_test.cpp matching_test.cpp matching_text_test.cpp
  LIBS matching)

# scikit-rf is on the Linux side only.
if(WIN32)
  return()
endif()

# Networks built by a circuit library no one here wrote: scikit-rf (Debian's
# python3-scikit-rf) cascades every answer's parts, lines and stubs with the
# load and reads the SWR back.
add_executable(matching_skrf_fixture ${TOPIC_DIR}/matching_skrf_fixture.cpp)
target_link_libraries(matching_skrf_fixture PRIVATE matching touchstone)
add_test(NAME matching_skrf_interop
  COMMAND /usr/bin/python3 ${TOPIC_DIR}/matching_skrf_interop.py
          $<TARGET_FILE:matching_skrf_fixture> ${CMAKE_CURRENT_BINARY_DIR}/matching_skrf)

lobeset_add_test(touchstone_test
  SOURCES sweep_text_test.cpp
  POSIX_SOURCES touchstone_test.cpp touchstone_reader_test.cpp
  LIBS conversion preview profile archive_writer)

# Qt and scikit-rf are on the Linux side only.
if(WIN32)
  return()
endif()

# The decimal-comma locale needs a Qt application object; only this test
# links Qt.
lobeset_add_test(touchstone_locale_test
  SOURCES touchstone_locale_test.cpp
  LIBS conversion preview profile archive_writer Qt6::Core)

# A Touchstone reader no one here wrote: scikit-rf (Debian's
# python3-scikit-rf) reads a converted file.
add_executable(touchstone_interop_fixture ${TOPIC_DIR}/touchstone_interop_fixture.cpp)
target_link_libraries(touchstone_interop_fixture PRIVATE conversion preview profile archive_writer)
add_test(NAME touchstone_skrf_interop
  COMMAND /usr/bin/python3 ${TOPIC_DIR}/touchstone_skrf_interop.py
          $<TARGET_FILE:touchstone_interop_fixture> ${CMAKE_CURRENT_BINARY_DIR}/skrf_interop)

# Every output layout, read by scikit-rf and Python's csv module.
add_executable(sweep_formats_fixture ${TOPIC_DIR}/sweep_formats_fixture.cpp)
target_link_libraries(sweep_formats_fixture PRIVATE touchstone archive_writer)
add_test(NAME sweep_formats_skrf_interop
  COMMAND /usr/bin/python3 ${TOPIC_DIR}/sweep_formats_skrf_interop.py
          $<TARGET_FILE:sweep_formats_fixture> ${CMAKE_CURRENT_BINARY_DIR}/sweep_formats)

# Our reader and scikit-rf's on the same one- and two-port files.
add_executable(touchstone_reader_fixture ${TOPIC_DIR}/touchstone_reader_fixture.cpp)
target_link_libraries(touchstone_reader_fixture PRIVATE touchstone archive_writer)
add_test(NAME touchstone_reader_skrf_interop
  COMMAND /usr/bin/python3 ${TOPIC_DIR}/touchstone_reader_skrf_interop.py
          $<TARGET_FILE:touchstone_reader_fixture> ${CMAKE_CURRENT_BINARY_DIR}/touchstone_reader)

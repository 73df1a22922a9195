lobeset_add_test(sweep_preview_test
  SOURCES sweep_preview_test.cpp sweep_envelope_test.cpp display_number_test.cpp sweep_numbers_test.cpp
          sweep_at_frequency_test.cpp preview_view_test.cpp marker_measures_test.cpp
          before_after_test.cpp
          impedance_views_test.cpp html_report_test.cpp value_axes_test.cpp
          typed_values_test.cpp
  LIBS conversion preview profile line archive_writer)

# scikit-rf is on the Linux side only.
if(WIN32)
  return()
endif()

# Sweeps read between their points by an implementation no one here wrote:
# scikit-rf (Debian's python3-scikit-rf) interpolates each sweep's S11 and
# reads its impedance, SWR and return loss.
add_executable(sweep_at_frequency_skrf_fixture ${TOPIC_DIR}/sweep_at_frequency_skrf_fixture.cpp)
target_link_libraries(sweep_at_frequency_skrf_fixture PRIVATE preview touchstone)
add_test(NAME sweep_at_frequency_skrf_interop
  COMMAND /usr/bin/python3 ${TOPIC_DIR}/sweep_at_frequency_skrf_interop.py
          $<TARGET_FILE:sweep_at_frequency_skrf_fixture> ${CMAKE_CURRENT_BINARY_DIR}/sweep_at_frequency_skrf)

# What the impedance views plot (|Z|, its phase, Q) against scikit-rf's
# impedance of the same S11.
add_executable(impedance_views_skrf_fixture ${TOPIC_DIR}/impedance_views_skrf_fixture.cpp)
target_link_libraries(impedance_views_skrf_fixture PRIVATE preview touchstone)
add_test(NAME impedance_views_skrf_interop
  COMMAND /usr/bin/python3 ${TOPIC_DIR}/impedance_views_skrf_interop.py
          $<TARGET_FILE:impedance_views_skrf_fixture> ${CMAKE_CURRENT_BINARY_DIR}/impedance_views_skrf)

lobeset_add_test(sweep_preview_test
  SOURCES sweep_preview_test.cpp sweep_envelope_test.cpp display_number_test.cpp sweep_numbers_test.cpp
    marker_measures_test.cpp
  LIBS conversion preview profile archive_writer)

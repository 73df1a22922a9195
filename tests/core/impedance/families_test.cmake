lobeset_add_test(families_test
  SOURCES gain_phase_test.cpp power_detector_test.cpp
  LIBS impedance archive_writer)

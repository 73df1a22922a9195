lobeset_add_test(impedance_test
  SOURCES direct_impedance_test.cpp calibration_test.cpp
  LIBS impedance archive_writer)

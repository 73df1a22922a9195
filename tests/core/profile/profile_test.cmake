lobeset_add_test(stored_calibration_test
  SOURCES stored_calibration_test.cpp
  LIBS profile)

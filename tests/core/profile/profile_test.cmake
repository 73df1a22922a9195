lobeset_add_test(stored_calibration_test
  SOURCES stored_calibration_test.cpp
  LIBS profile)
lobeset_add_test(preview_session_test
  SOURCES preview_session_test.cpp
  LIBS profile)

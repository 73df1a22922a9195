lobeset_add_test(reader_test
  SOURCES sweep_archive_test.cpp archive_file_test.cpp instrument_detection_test.cpp
  LIBS archive archive_writer)

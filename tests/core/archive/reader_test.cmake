lobeset_add_test(reader_test
  SOURCES sweep_archive_test.cpp instrument_detection_test.cpp
  POSIX_SOURCES archive_file_test.cpp
  LIBS archive archive_writer)

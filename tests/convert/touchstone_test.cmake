lobeset_add_test(touchstone_test
  SOURCES touchstone_test.cpp archive_streaming_test.cpp
  LIBS convert archive_writer)

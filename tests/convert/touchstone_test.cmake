lobeset_add_test(touchstone_test
  SOURCES touchstone_test.cpp
  LIBS convert archive_writer)

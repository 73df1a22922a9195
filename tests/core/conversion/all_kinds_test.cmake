lobeset_add_test(all_kinds_test
  SOURCES all_kinds_test.cpp
  LIBS batch archive_writer)

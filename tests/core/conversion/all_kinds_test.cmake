lobeset_add_test(all_kinds_test
  SOURCES all_kinds_test.cpp
  LIBS conversion preview profile archive_writer)

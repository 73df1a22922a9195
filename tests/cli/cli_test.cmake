lobeset_add_test(cli_test
  SOURCES cli_test.cpp
  LIBS conversion preview profile archive_writer)
# The tests run the built program.
add_dependencies(cli_test lobeset2s1p)

lobeset_add_test(interruption_test
  SOURCES interruption_test.cpp batch_front_end.cpp child_process.cpp
  LIBS conversion preview profile archive_writer)
add_dependencies(interruption_test lobeset2s1p)

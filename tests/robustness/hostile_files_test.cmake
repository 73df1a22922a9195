lobeset_add_test(hostile_files_test
  SOURCES hostile_files_test.cpp batch_front_end.cpp child_process.cpp
  LIBS conversion preview profile archive_writer)
add_dependencies(hostile_files_test lobeset2s1p)

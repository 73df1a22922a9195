# The command line's INI reader against the desktop's settings library.
lobeset_add_test(ini_reader_test
  SOURCES ini_reader_test.cpp
  LIBS settings profile Qt6::Core)

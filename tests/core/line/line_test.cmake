lobeset_add_test(line_test
  SOURCES feed_line_test.cpp
  LIBS line)

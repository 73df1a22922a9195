lobeset_add_test(line_test
  SOURCES feed_line_test.cpp feed_line_text_test.cpp
  LIBS line)

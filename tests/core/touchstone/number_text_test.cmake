lobeset_add_test(number_text_test
  SOURCES number_text_test.cpp
  LIBS touchstone)

# The C library's number text, which the WebAssembly module uses, against
# std::to_chars. Not on Windows: the Windows program writes numbers with
# std::to_chars, and MinGW's printf, which nothing there uses, rounds some
# shortest texts differently.
if(NOT WIN32)
  lobeset_add_test(double_chars_test
    SOURCES double_chars_test.cpp
    LIBS touchstone)
endif()

lobeset_add_test(feed_line_text_test
  SOURCES feed_line_text_test.cpp
  LIBS touchstone)

lobeset_add_test(number_text_test
  SOURCES number_text_test.cpp
  LIBS touchstone)

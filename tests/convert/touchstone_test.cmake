lobeset_add_test(touchstone_test
  SOURCES touchstone_test.cpp archive_streaming_test.cpp
  LIBS convert archive_writer)

# The decimal-comma locale needs a Qt application object; only this test
# links Qt.
lobeset_add_test(touchstone_locale_test
  SOURCES touchstone_locale_test.cpp
  LIBS convert archive_writer Qt6::Core)

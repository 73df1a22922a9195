lobeset_add_test(batch_test
  SOURCES batch_test.cpp folder_listing_test.cpp version_text_test.cpp
  LIBS convert archive_writer)

lobeset_add_test(batch_test
  SOURCES folder_listing_test.cpp document_test.cpp block_conversion_test.cpp
  POSIX_SOURCES batch_test.cpp archive_conversion_test.cpp
  LIBS conversion preview profile archive_writer)

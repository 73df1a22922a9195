lobeset_add_test(batch_test
  SOURCES batch_test.cpp folder_listing_test.cpp document_test.cpp archive_conversion_test.cpp
    block_conversion_test.cpp
  LIBS conversion preview profile archive_writer)

lobeset_add_test(base_test
  SOURCES quoted_name_test.cpp version_text_test.cpp json_string_test.cpp
  POSIX_SOURCES memory_room_test.cpp
  LIBS archive archive_writer)

lobeset_add_test(base_test
  SOURCES quoted_name_test.cpp version_text_test.cpp json_string_test.cpp portable_math_test.cpp
  POSIX_SOURCES memory_room_test.cpp
  LIBS archive archive_writer)

# Checked against GCC's __float128, which only the Linux build has.
if(NOT WIN32)
  lobeset_add_test(portable_math_accuracy_test
    SOURCES portable_math_accuracy_test.cpp
    LIBS base quadmath)
endif()

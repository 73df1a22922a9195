if(NOT LOBESET_BUILD_GUI)
  return()
endif()
# The conversion form under a real display (Xvfb in ./run-tests): browsing,
# the file list, Select All, Clear, Convert and the real dialogs' texts.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(form_test ${TOPIC_DIR}/form_test.cpp ${PROJECT_SOURCE_DIR}/tests/support/gui_test_main.cpp)
target_include_directories(form_test PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(form_test PRIVATE form archive_writer GTest::gtest Qt6::Test)
# One ctest entry: listing the cases would need a display at build time.
add_test(NAME form_test COMMAND form_test)
# The session bus connection that Qt opens keeps a buffer until exit.
set_tests_properties(form_test PROPERTIES ENVIRONMENT
  "LOBESET_BUILD_DIR=${PROJECT_BINARY_DIR};LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/system_leaks.supp")
lobeset_on_display(form_test)

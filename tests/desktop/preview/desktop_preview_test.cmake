# The preview and the Convert progress in the main window, under a real
# display (Xvfb in ./run-tests).
if(NOT TARGET app_shell)
  return()
endif()
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(desktop_preview_test ${TOPIC_DIR}/desktop_preview_test.cpp ${PROJECT_SOURCE_DIR}/tests/support/gui_test_main.cpp)
target_include_directories(desktop_preview_test PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(desktop_preview_test PRIVATE app_shell archive_writer GTest::gtest Qt6::Test)
# Compares the form's batch with the command line's.
add_dependencies(desktop_preview_test lobeset2s1p)
add_test(NAME desktop_preview_test COMMAND desktop_preview_test)
set_tests_properties(desktop_preview_test PROPERTIES ENVIRONMENT
  "LOBESET_BUILD_DIR=${PROJECT_BINARY_DIR};LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/system_leaks.supp")
lobeset_on_display(desktop_preview_test)

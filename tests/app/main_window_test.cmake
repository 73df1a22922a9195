if(NOT LOBESET_BUILD_GUI)
  return()
endif()
# The window around the form under a real display (Xvfb in ./run-tests):
# the preview's room, arrow keys, Clear, opening and dropping, Enter on
# Convert, the status bar during a batch, the kept window state, --help.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(main_window_test ${TOPIC_DIR}/main_window_test.cpp ${PROJECT_SOURCE_DIR}/tests/ui/gui_test_main.cpp)
target_include_directories(main_window_test PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(main_window_test PRIVATE
  LOBESET_TEST_APPLICATION=lobeset::CconvertLobesetApp
  LOBESET_TEST_APPLICATION_HEADER="app/convert_lobeset_app.h")
target_link_libraries(main_window_test PRIVATE app_shell archive_writer GTest::gtest Qt6::Test)
add_dependencies(main_window_test convertLobeset)
add_test(NAME main_window_test COMMAND main_window_test)
set_tests_properties(main_window_test PROPERTIES ENVIRONMENT
  "LOBESET_BUILD_DIR=${PROJECT_BINARY_DIR};LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/ui/system_leaks.supp")
lobeset_on_display(main_window_test)

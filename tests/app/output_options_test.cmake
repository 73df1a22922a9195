if(NOT LOBESET_BUILD_GUI)
  return()
endif()
# The Options menu under a real display (Xvfb in ./run-tests): each layout
# chosen through the menu converts to the bytes lobeset2s1p writes with the
# same options, the choice is kept in the profile's Output group, and an
# untouched menu converts to the default file.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(output_options_test ${TOPIC_DIR}/output_options_test.cpp ${PROJECT_SOURCE_DIR}/tests/ui/gui_test_main.cpp)
target_include_directories(output_options_test PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(output_options_test PRIVATE
  LOBESET_TEST_APPLICATION=lobeset::CconvertLobesetApp
  LOBESET_TEST_APPLICATION_HEADER="app/convert_lobeset_app.h")
target_link_libraries(output_options_test PRIVATE app_shell archive_writer GTest::gtest Qt6::Test)
add_dependencies(output_options_test lobeset2s1p)
add_test(NAME output_options_test COMMAND output_options_test)
set_tests_properties(output_options_test PROPERTIES ENVIRONMENT
  "LOBESET_BUILD_DIR=${PROJECT_BINARY_DIR};LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/ui/system_leaks.supp")
lobeset_on_display(output_options_test)

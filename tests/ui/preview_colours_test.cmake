# The plots' colours under a real display (Xvfb in ./run-tests): the
# application palette, light and dark, and the pinned sweeps' colours.
if(TARGET ui_preview)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(preview_colours_test ${TOPIC_DIR}/preview_colours_test.cpp ${TOPIC_DIR}/gui_test_main.cpp)
  target_include_directories(preview_colours_test PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(preview_colours_test PRIVATE ui_preview archive_writer GTest::gtest Qt6::Test)
  add_test(NAME preview_colours_test COMMAND preview_colours_test)
  set_tests_properties(preview_colours_test PROPERTIES
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/system_leaks.supp")
  lobeset_on_display(preview_colours_test)
endif()

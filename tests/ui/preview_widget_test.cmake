# The preview area under a real display (Xvfb in ./run-tests): reading on a
# worker thread, the plots of a known sweep, failures shown in place.
if(TARGET ui_preview)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(preview_widget_test ${TOPIC_DIR}/preview_widget_test.cpp)
  set_target_properties(preview_widget_test PROPERTIES AUTOMOC ON)
  target_include_directories(preview_widget_test PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(preview_widget_test PRIVATE ui_preview archive_writer Qt6::Test)
  add_test(NAME preview_widget_test COMMAND preview_widget_test)
  set_tests_properties(preview_widget_test PROPERTIES
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/system_leaks.supp")
endif()

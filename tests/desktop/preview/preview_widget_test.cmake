# The preview area under a real display (Xvfb in ./run-tests): reading on a
# worker thread, the plots of a known sweep, failures shown in place.
if(TARGET desktop_preview)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(preview_widget_test ${TOPIC_DIR}/preview_widget_test.cpp)
  set_target_properties(preview_widget_test PROPERTIES AUTOMOC ON)
  target_include_directories(preview_widget_test PRIVATE ${PROJECT_SOURCE_DIR})
  find_package(Qt6 REQUIRED COMPONENTS Svg)
  target_link_libraries(preview_widget_test PRIVATE desktop_preview archive_writer Qt6::Test Qt6::Svg)
  add_test(NAME preview_widget_test COMMAND preview_widget_test)
  set_tests_properties(preview_widget_test PROPERTIES
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/system_leaks.supp")
  lobeset_on_display(preview_widget_test)
endif()
# Previewing sweeps of very different spans one after the other, under a
# real display: no axis state asks the chart for more than a few dozen ticks.
if(TARGET desktop_preview)
  lobeset_preview_test(preview_sweep_change_test)
endif()
# Reading a sweep with the mouse and keys, under a real display: markers,
# zooming and panning on frequency, the axes' units and off-scale SWR.
if(TARGET desktop_preview)
  lobeset_preview_test(preview_interaction_test)
endif()

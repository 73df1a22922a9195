if(NOT LOBESET_BUILD_GUI)
  return()
endif()
# The main window in each widget style: at 1280×800 screen pixels scaled
# 1.5 times, and on a display of twice the density (2560×1600 pixels scaled
# 2 times): nothing cut off, the preview's buttons in view (Xvfb in
# ./run-tests).
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(window_scaling_test ${TOPIC_DIR}/window_scaling_test.cpp ${PROJECT_SOURCE_DIR}/tests/support/gui_test_main.cpp)
target_include_directories(window_scaling_test PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(window_scaling_test PRIVATE app_shell archive_writer GTest::gtest Qt6::Test)
foreach(case "1.5;1280x800" "2;2560x1600")
  list(GET case 0 scale)
  list(GET case 1 pixels)
  add_test(NAME window_scaling_test_${scale}x COMMAND window_scaling_test)
  set_tests_properties(window_scaling_test_${scale}x PROPERTIES ENVIRONMENT
    "QT_SCALE_FACTOR=${scale};LOBESET_WINDOW_PIXELS=${pixels};LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/system_leaks.supp")
  lobeset_on_display(window_scaling_test_${scale}x)
endforeach()
# The same window at 1.5 times under GTK's platform theme (the Qt 6 of a GNOME
# desktop): GTK's fonts and palette around the Fusion style. GTK's settings
# come from the test's folder, so that the machine's own cannot change them;
# the test checks that the theme was loaded by the font it gave. GTK's
# accessibility bridge stays off (NO_AT_BRIDGE): it looks for a session bus
# the test display has none of, and keeps what it read at start until exit.
add_test(NAME window_scaling_test_1.5x_gtk3 COMMAND window_scaling_test)
set_tests_properties(window_scaling_test_1.5x_gtk3 PROPERTIES ENVIRONMENT
  "QT_SCALE_FACTOR=1.5;LOBESET_WINDOW_PIXELS=1280x800;QT_QPA_PLATFORMTHEME=gtk3;NO_AT_BRIDGE=1;XDG_CONFIG_DIRS=${CMAKE_CURRENT_LIST_DIR}/gtk_settings;LOBESET_EXPECTED_FONT=Sans 10;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/system_leaks.supp")
lobeset_on_display(window_scaling_test_1.5x_gtk3)

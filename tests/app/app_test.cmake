if(NOT LOBESET_BUILD_GUI)
  return()
endif()
# The program under a real display (Xvfb in ./run-tests): start with and
# without an archive, the title, status texts, keys, drops, fitting the
# window to the form, and the About box.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(app_test ${TOPIC_DIR}/app_test.cpp ${PROJECT_SOURCE_DIR}/tests/ui/gui_test_main.cpp)
target_include_directories(app_test PRIVATE ${PROJECT_SOURCE_DIR})
target_compile_definitions(app_test PRIVATE
  LOBESET_TEST_APPLICATION=lobeset::CconvertLobesetApp
  LOBESET_TEST_APPLICATION_HEADER="app/convert_lobeset_app.h")
target_link_libraries(app_test PRIVATE app_shell archive_writer GTest::gtest Qt6::Test)
# One ctest entry: listing the cases would need a display at build time.
add_test(NAME app_test COMMAND app_test)
# The session bus connection that Qt opens keeps a buffer until exit.
set_tests_properties(app_test PROPERTIES ENVIRONMENT
  "LOBESET_BUILD_DIR=${PROJECT_BINARY_DIR};LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/ui/system_leaks.supp")
lobeset_on_display(app_test)
find_package(X11)
if(X11_FOUND)
  target_sources(app_test PRIVATE ${TOPIC_DIR}/x11_keyboard.cpp)
  target_compile_definitions(app_test PRIVATE LOBESET_HAVE_X11)
  target_link_libraries(app_test PRIVATE X11::X11)
endif()

# --version answers in a terminal without a display, with the version the
# manual pages and the package carry.
add_test(NAME convertLobeset_version_without_display
  COMMAND env -u DISPLAY -u WAYLAND_DISPLAY $<TARGET_FILE:convertLobeset> --version)
set_tests_properties(convertLobeset_version_without_display PROPERTIES
  PASS_REGULAR_EXPRESSION "^convertLobeset ${LOBESET_VERSION_TEXT}\n$")

if(NOT LOBESET_BUILD_GUI)
  return()
endif()
# The program under a real display (Xvfb in ./run-tests): start with and
# without an archive, the title, status texts, keys, drops, fitting the
# window to the form, and the About box.
lobeset_app_test(app_test)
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

if(NOT LOBESET_BUILD_GUI)
  return()
endif()
# The window around the form under a real display (Xvfb in ./run-tests):
# the preview's room, arrow keys, Clear, opening and dropping, Enter on
# Convert, the status bar during a batch, the kept window state, --help.
lobeset_app_test(main_window_test DEPENDS convertLobeset)

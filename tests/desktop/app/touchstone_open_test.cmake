if(NOT LOBESET_BUILD_GUI)
  return()
endif()
# Touchstone files beside archives: opened with Open, on the command line
# and dropped on the window, previewed, pinned, remembered; refused ones
# say why.
lobeset_app_test(touchstone_open_test)

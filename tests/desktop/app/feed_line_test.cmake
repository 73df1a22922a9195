if(NOT LOBESET_BUILD_GUI)
  return()
endif()
# The feed line panel and the reference impedance under a real display
# (Xvfb in ./run-tests): real input, the readouts against the core, the
# choice kept in the profile between runs.
lobeset_app_test(feed_line_test DEPENDS convertLobeset)

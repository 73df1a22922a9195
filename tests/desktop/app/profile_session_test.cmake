if(NOT LOBESET_BUILD_GUI)
  return()
endif()
# Whole desktop sessions under a real display (Xvfb in ./run-tests) on
# profiles nobody wrote on purpose: one that does not parse, a FIFO at the
# profile's place, a stored splitter that does not fit the screen.
lobeset_app_test(profile_session_test)

if(NOT LOBESET_BUILD_GUI)
  return()
endif()
# The Options menu under a real display (Xvfb in ./run-tests): each layout
# chosen through the menu converts to the bytes lobeset2s1p writes with the
# same options, the choice is kept in the profile's Output group, and an
# untouched menu converts to the default file.
lobeset_app_test(output_options_test DEPENDS lobeset2s1p)

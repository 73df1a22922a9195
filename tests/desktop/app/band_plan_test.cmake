if(NOT LOBESET_BUILD_GUI)
  return()
endif()
# The band plan chosen from a plot's menu under a real display (Xvfb in
# ./run-tests): its bands shaded, the coverage lines and trim hints against
# the core's, the choice kept in the profile, where lobeset2s1p reads it.
lobeset_app_test(band_plan_test DEPENDS convertLobeset lobeset2s1p)

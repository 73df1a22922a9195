if(NOT LOBESET_BUILD_GUI)
  return()
endif()
# The preview in a window of 1180×780 with three sweeps and markers: the
# plots keep their room, a saved picture holds everything; the impedance
# plot's view kept between runs.
lobeset_app_test(preview_room_test DEPENDS convertLobeset)

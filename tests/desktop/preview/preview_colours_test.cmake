# The plots' colours under a real display (Xvfb in ./run-tests): the
# application palette, light and dark, and the pinned sweeps' colours.
if(TARGET desktop_preview)
  lobeset_preview_test(preview_colours_test)
endif()

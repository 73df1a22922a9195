# The plots' colours under a real display (Xvfb in ./run-tests): the
# application palette, light and dark, and the pinned sweeps' colours.
if(TARGET desktop_preview)
  lobeset_preview_test(preview_colours_test)
  # The Smith chart's SVG is drawn back to see what spills out of it.
  find_package(Qt6 REQUIRED COMPONENTS Svg)
  target_link_libraries(preview_colours_test PRIVATE Qt6::Svg)
endif()

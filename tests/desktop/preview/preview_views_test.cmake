# The impedance plot's views under a real display: |Z| & phase and Q chosen
# with the keys and the mouse, every drawn sweep on them, axes fitted to the
# window or locked.
if(TARGET desktop_preview)
  lobeset_preview_test(preview_views_test)
endif()

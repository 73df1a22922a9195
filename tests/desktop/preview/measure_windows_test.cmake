# The distance view and the matching helper under a real display: opened
# from the marker table and the Find menu, driven by keys and the mouse,
# showing what the core computes for the same sweep.
if(TARGET desktop_preview)
  lobeset_preview_test(measure_windows_test)
endif()

# Markers that measure, under a real display: the marker tool against a
# click that focuses, a typed frequency, the searches, the difference to a
# reference marker, and markers kept by frequency across sweeps.
if(TARGET desktop_preview)
  lobeset_preview_test(preview_markers_test)
endif()

# Two drawn sweeps compared before and after a change, under a real display:
# the two sweeps chosen with the keyboard, the line against the core's.
if(TARGET desktop_preview)
  lobeset_preview_test(before_after_view_test)
endif()

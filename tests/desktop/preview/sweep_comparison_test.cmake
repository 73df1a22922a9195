# Every drawn sweep at the cursor and their differences, under a real
# display: the table follows the pointer, copies itself, and the difference
# plot draws each sweep against the reference chosen.
if(TARGET desktop_preview)
  lobeset_preview_test(sweep_comparison_test)
endif()

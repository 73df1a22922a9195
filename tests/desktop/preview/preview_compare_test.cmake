# Comparing pinned sweeps under a real display: every plot draws them, the
# value axes fit what is visible or the limits chosen from a plot's menu,
# and the SWR limit of a band is the user's.
if(TARGET desktop_preview)
  lobeset_preview_test(preview_compare_test)
endif()

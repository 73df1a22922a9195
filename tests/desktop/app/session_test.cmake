if(NOT LOBESET_BUILD_GUI)
  return()
endif()
# The preview's session kept for the next start, saved to and opened from
# session files, and the HTML report.
lobeset_app_test(session_test)

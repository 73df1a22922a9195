lobeset_add_test(cli_settings_test
  SOURCES cli_settings_test.cpp
  LIBS conversion preview profile archive_writer Qt6::Core)
# Runs the command-line converter built alongside.
add_dependencies(cli_settings_test lobeset2s1p)

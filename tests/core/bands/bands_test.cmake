lobeset_add_test(bands_test
  SOURCES band_plan_test.cpp band_coverage_test.cpp trim_hint_test.cpp figures_while_read_test.cpp
  LIBS bands archive_writer)

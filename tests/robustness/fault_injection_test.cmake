lobeset_add_test(fault_injection_test
  SOURCES fault_injection_test.cpp batch_front_end.cpp child_process.cpp
  LIBS conversion preview profile archive_writer)
# Runs the built program as one of the two front ends.
add_dependencies(fault_injection_test lobeset2s1p)

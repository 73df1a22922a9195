lobeset_add_test(hostile_profile_test
  SOURCES hostile_profile_test.cpp child_process.cpp
  LIBS settings Qt6::Core)
# Runs the command-line converter built alongside.
add_dependencies(hostile_profile_test lobeset2s1p)

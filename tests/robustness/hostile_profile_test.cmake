lobeset_add_test(hostile_profile_test
  SOURCES hostile_profile_test.cpp
  LIBS settings Qt6::Core)

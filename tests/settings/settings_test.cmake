lobeset_add_test(settings_test
  SOURCES profile_test.cpp output_profile_test.cpp preview_view_profile_test.cpp
          impedance_view_profile_test.cpp preview_session_profile_test.cpp
  LIBS settings Qt6::Core)

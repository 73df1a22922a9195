# The preview's state and its marker and pin models, without a display.
if(TARGET desktop_preview)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  lobeset_add_test(preview_state_test
    SOURCES preview_state_test.cpp
    LIBS desktop_preview archive_writer Qt6::Test)
endif()

if(TARGET desktop_preview)
  lobeset_add_test(preview_curves_test
    SOURCES preview_curves_test.cpp
    LIBS desktop_preview archive_writer)
endif()

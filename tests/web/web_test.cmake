# The browser edition's tests, run with node against the "web" preset's
# build (./run-tests builds it first) and this build's lobeset2s1p.
option(LOBESET_WEB_TESTS "Test the browser edition (needs the web preset's build and npm ci in web/)" OFF)
if(LOBESET_WEB_TESTS)
  find_program(NODE_EXECUTABLE node REQUIRED)
  set(LOBESET_WEB_BUILD_DIR "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "The web preset's build folder")
  set(web_test_environment
      "LOBESET_BUILD_DIR=${PROJECT_BINARY_DIR};LOBESET_WEB_BUILD_DIR=${LOBESET_WEB_BUILD_DIR};NODE_PATH=${PROJECT_SOURCE_DIR}/web/node_modules")
  foreach(web_test same_bytes_test fuzz_replay_test preview_test browser_test single_file_test looks_test calibration_table_test
                   output_options_test accessibility_test output_folder_test preview_tools_test feed_line_test page_tools_test)
    add_test(NAME web_${web_test} COMMAND ${NODE_EXECUTABLE} --test ${TOPIC_DIR}/${web_test}.js)
    set_tests_properties(web_${web_test} PROPERTIES ENVIRONMENT "${web_test_environment}" LABELS web)
  endforeach()
  # The browser tests start Chromium and convert folders in it.
  set_tests_properties(web_browser_test web_single_file_test web_looks_test web_calibration_table_test web_output_options_test
    web_accessibility_test web_preview_tools_test web_feed_line_test web_page_tools_test
    PROPERTIES TIMEOUT 300 RUN_SERIAL ON)
  # A preview above 2 GB of the module's memory: minutes and about 4 GB, so
  # only on request with the other huge tests (ctest -C Huge -L huge).
  add_test(NAME web_long_preview_test COMMAND ${NODE_EXECUTABLE} --test ${TOPIC_DIR}/long_preview_test.js
           CONFIGURATIONS Huge)
  set_tests_properties(web_long_preview_test PROPERTIES
    ENVIRONMENT "${web_test_environment}" LABELS "web;huge" TIMEOUT 1800 RUN_SERIAL ON)
  set_tests_properties(web_same_bytes_test web_fuzz_replay_test web_preview_test web_browser_test web_output_options_test
    web_long_preview_test web_preview_tools_test web_feed_line_test web_page_tools_test PROPERTIES
    REQUIRED_FILES "${LOBESET_WEB_BUILD_DIR}/web/lobeset_module.js")
  set_tests_properties(web_single_file_test web_looks_test web_calibration_table_test web_accessibility_test PROPERTIES REQUIRED_FILES "${LOBESET_WEB_BUILD_DIR}/web/convertLobeset.html")
endif()

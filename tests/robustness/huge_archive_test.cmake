# Gigabyte archives: minutes of work, so only on request:
#   ctest -C Huge -L huge --output-on-failure
add_executable(huge_archive_test
  ${TOPIC_DIR}/huge_archive_test.cpp ${TOPIC_DIR}/batch_front_end.cpp ${TOPIC_DIR}/child_process.cpp)
target_link_libraries(huge_archive_test PRIVATE GTest::gtest_main conversion preview profile archive_writer)
target_include_directories(huge_archive_test PRIVATE ${PROJECT_SOURCE_DIR})
add_dependencies(huge_archive_test lobeset2s1p)
add_test(NAME huge_archive_test COMMAND huge_archive_test CONFIGURATIONS Huge)
set_tests_properties(huge_archive_test PROPERTIES
  LABELS huge TIMEOUT 1800 ENVIRONMENT "LOBESET_BUILD_DIR=${PROJECT_BINARY_DIR}")

# The installed bash completion against the program's own --help, and what
# it offers in a folder of archives, other files and a subfolder.
add_test(NAME lobeset2s1p_bash_completion
  COMMAND bash ${TOPIC_DIR}/bash_completion_test.sh ${PROJECT_SOURCE_DIR}/cli/lobeset2s1p.bash-completion
          $<TARGET_FILE:lobeset2s1p> ${CMAKE_CURRENT_BINARY_DIR}/bash_completion)
set_tests_properties(lobeset2s1p_bash_completion PROPERTIES ENVIRONMENT "${LOBESET_TEST_ENVIRONMENT}")

# The committed sample archives are exactly what the archive writer makes of
# tools/make-samples.sh today.
add_test(NAME samples_match_archive_writer
  COMMAND sh -c "rm -rf \"$1\" && tools/make-samples.sh \"$2\" \"$1\" && diff -r samples \"$1\""
          samples ${CMAKE_CURRENT_BINARY_DIR}/samples $<TARGET_FILE:make_lobeset>
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})

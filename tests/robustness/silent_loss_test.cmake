lobeset_add_test(silent_loss_test
  SOURCES silent_loss_test.cpp batch_front_end.cpp child_process.cpp
  LIBS conversion preview profile archive_writer)
add_dependencies(silent_loss_test lobeset2s1p)

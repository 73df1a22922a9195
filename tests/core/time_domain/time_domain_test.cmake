lobeset_add_test(time_domain_test
  SOURCES distance_response_test.cpp
  LIBS time_domain)

# scikit-rf is on the Linux side only.
if(WIN32)
  return()
endif()

# A transform no one here wrote: scikit-rf (Debian's python3-scikit-rf)
# computes the impulse and step responses of the same generated sweeps.
add_executable(distance_fixture ${TOPIC_DIR}/distance_fixture.cpp)
target_link_libraries(distance_fixture PRIVATE time_domain line)
add_test(NAME distance_skrf_interop
  COMMAND /usr/bin/python3 ${TOPIC_DIR}/distance_skrf_interop.py
          $<TARGET_FILE:distance_fixture> ${CMAKE_CURRENT_BINARY_DIR}/distance_skrf)

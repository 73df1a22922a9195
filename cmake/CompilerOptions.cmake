# Options every target of the project gets.
#
# Floating point must be bit-exact: a fused multiply-add changes the last bit
# of a result, and four-decimal output sometimes shows that bit. So contraction
# is off everywhere and fast-math is never used.
add_compile_options(-ffp-contract=off)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-Wall -Wextra -Wpedantic)
endif()

option(LOBESET_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(LOBESET_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# libFuzzer builds (the "fuzz" preset): everything gets coverage and both
# sanitizers, so every program of the build links; the fuzz targets add
# libFuzzer itself (fuzz/CMakeLists.txt).
if(LOBESET_BUILD_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Release builds (the "package" preset): the source and build folders' paths
# are written relative into the objects, so that a build elsewhere gives the
# same bytes; the linker's build id is a hash of them.
option(LOBESET_REPRODUCIBLE "Write no absolute source or build path into the objects" OFF)
if(LOBESET_REPRODUCIBLE)
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                      -ffile-prefix-map=${PROJECT_BINARY_DIR}/=build/)
endif()

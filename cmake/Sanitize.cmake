# The sanitized build: clang with AddressSanitizer and UndefinedBehaviorSanitizer on our own code. One build serves
# the tests (make sanitize) and the fuzz targets (make fuzz): every object carries libFuzzer's coverage marks, and only
# the fuzz targets link libFuzzer itself.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "The sanitized build needs clang (configure with CC=clang CXX=clang++)")
endif()
set(QB_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined
  -fno-omit-frame-pointer -g -O1)
add_compile_options(${QB_SANITIZE_FLAGS} -fsanitize=fuzzer-no-link)
add_link_options(-fsanitize=address,undefined)

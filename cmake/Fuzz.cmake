# Fuzz build: clang with libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer on our own code.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "The fuzz build needs clang (configure with CXX=clang++)")
endif()
set(QB_SANITIZE -fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1)
add_compile_options(${QB_SANITIZE} -fsanitize=fuzzer-no-link)
add_link_options(-fsanitize=address,undefined)

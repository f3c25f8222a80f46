lumivault_fuzzer(fuzz_deepzoom SOURCES ${CMAKE_CURRENT_LIST_DIR}/deepzoom.cpp DEPS src_output)

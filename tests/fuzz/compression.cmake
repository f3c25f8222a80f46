lumivault_fuzzer(fuzz_compression SOURCES ${CMAKE_CURRENT_LIST_DIR}/compression.cpp DEPS outside_common)

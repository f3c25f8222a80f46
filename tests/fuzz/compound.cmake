lumivault_fuzzer(fuzz_compound SOURCES ${CMAKE_CURRENT_LIST_DIR}/compound.cpp DEPS outside_common)

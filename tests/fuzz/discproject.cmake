lumivault_fuzzer(fuzz_discproject SOURCES ${CMAKE_CURRENT_LIST_DIR}/discproject.cpp DEPS outside_burn)

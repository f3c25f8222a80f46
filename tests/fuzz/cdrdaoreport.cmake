lumivault_fuzzer(fuzz_cdrdaoreport SOURCES ${CMAKE_CURRENT_LIST_DIR}/cdrdaoreport.cpp DEPS outside_burn)

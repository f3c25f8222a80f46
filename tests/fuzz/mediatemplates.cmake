lumivault_fuzzer(fuzz_mediatemplates SOURCES ${CMAKE_CURRENT_LIST_DIR}/mediatemplates.cpp DEPS outside_av)

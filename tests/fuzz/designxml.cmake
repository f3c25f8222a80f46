lumivault_fuzzer(fuzz_designxml SOURCES ${CMAKE_CURRENT_LIST_DIR}/designxml.cpp DEPS src_design)

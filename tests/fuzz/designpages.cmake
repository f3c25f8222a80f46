lumivault_fuzzer(fuzz_designpages SOURCES ${CMAKE_CURRENT_LIST_DIR}/designpages.cpp DEPS src_design)

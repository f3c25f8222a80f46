lumivault_fuzzer(fuzz_designrecords SOURCES ${CMAKE_CURRENT_LIST_DIR}/designrecords.cpp DEPS src_design)

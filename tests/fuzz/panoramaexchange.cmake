lumivault_fuzzer(fuzz_panoramaexchange SOURCES ${CMAKE_CURRENT_LIST_DIR}/panoramaexchange.cpp DEPS src_actions)

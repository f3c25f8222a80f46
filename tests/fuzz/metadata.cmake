lumivault_fuzzer(fuzz_metadata SOURCES ${CMAKE_CURRENT_LIST_DIR}/metadata.cpp DEPS src_metadata)

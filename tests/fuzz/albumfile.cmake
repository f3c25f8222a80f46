lumivault_fuzzer(fuzz_albumfile SOURCES ${CMAKE_CURRENT_LIST_DIR}/albumfile.cpp DEPS src_model)

lumivault_fuzzer(fuzz_albumcontents SOURCES ${CMAKE_CURRENT_LIST_DIR}/albumcontents.cpp DEPS src_model)

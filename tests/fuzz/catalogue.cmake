lumivault_fuzzer(fuzz_catalogue SOURCES ${CMAKE_CURRENT_LIST_DIR}/catalogue.cpp DEPS src_model)

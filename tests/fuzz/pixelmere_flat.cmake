lumivault_fuzzer(fuzz_pixelmere_flat SOURCES ${CMAKE_CURRENT_LIST_DIR}/pixelmere_flat.cpp DEPS src_imaging)

lumivault_fuzzer(fuzz_pixelmere_archive SOURCES ${CMAKE_CURRENT_LIST_DIR}/pixelmere_archive.cpp DEPS src_imaging)

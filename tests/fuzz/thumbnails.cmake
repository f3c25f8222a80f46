lumivault_fuzzer(fuzz_thumbnails SOURCES ${CMAKE_CURRENT_LIST_DIR}/thumbnails.cpp DEPS src_model)

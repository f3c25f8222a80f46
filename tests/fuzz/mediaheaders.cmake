lumivault_fuzzer(fuzz_mediaheaders SOURCES ${CMAKE_CURRENT_LIST_DIR}/mediaheaders.cpp DEPS src_model)

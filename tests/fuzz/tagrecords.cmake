lumivault_fuzzer(fuzz_tagrecords SOURCES ${CMAKE_CURRENT_LIST_DIR}/tagrecords.cpp DEPS src_model)

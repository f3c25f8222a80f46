lumivault_fuzzer(fuzz_tagrecords SOURCES ${CMAKE_CURRENT_LIST_DIR}/tagrecords.cpp DEPS src_tags src_import src_archive)

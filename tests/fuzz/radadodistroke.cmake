lumivault_fuzzer(fuzz_radadodistroke SOURCES ${CMAKE_CURRENT_LIST_DIR}/radadodistroke.cpp DEPS src_fixphoto)

lumivault_fuzzer(fuzz_fillrecords SOURCES ${CMAKE_CURRENT_LIST_DIR}/fillrecords.cpp DEPS src_drawengine)

lumivault_fuzzer(fuzz_brushrecords SOURCES ${CMAKE_CURRENT_LIST_DIR}/brushrecords.cpp DEPS src_drawengine)

lumivault_fuzzer(fuzz_meshrecords SOURCES ${CMAKE_CURRENT_LIST_DIR}/meshrecords.cpp DEPS src_drawengine)

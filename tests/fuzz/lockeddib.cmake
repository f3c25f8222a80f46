lumivault_fuzzer(fuzz_lockeddib SOURCES ${CMAKE_CURRENT_LIST_DIR}/lockeddib.cpp DEPS src_drawengine)

lumivault_fuzzer(fuzz_memorybitmap SOURCES ${CMAKE_CURRENT_LIST_DIR}/memorybitmap.cpp DEPS src_drawengine)

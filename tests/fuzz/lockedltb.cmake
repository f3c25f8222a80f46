lumivault_fuzzer(fuzz_lockedltb SOURCES ${CMAKE_CURRENT_LIST_DIR}/lockedltb.cpp DEPS src_drawengine)

lumivault_fuzzer(fuzz_paintingstyles SOURCES ${CMAKE_CURRENT_LIST_DIR}/paintingstyles.cpp DEPS src_settings)

lumivault_fuzzer(fuzz_settings SOURCES ${CMAKE_CURRENT_LIST_DIR}/settings.cpp DEPS src_settings)

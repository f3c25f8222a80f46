lumivault_fuzzer(fuzz_dialogtext SOURCES ${CMAKE_CURRENT_LIST_DIR}/dialogtext.cpp DEPS platform_core)

lumivault_fuzzer(fuzz_icongroup SOURCES ${CMAKE_CURRENT_LIST_DIR}/icongroup.cpp DEPS platform_core)

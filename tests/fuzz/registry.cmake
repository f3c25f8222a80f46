lumivault_fuzzer(fuzz_registry SOURCES ${CMAKE_CURRENT_LIST_DIR}/registry.cpp DEPS platform_registry)

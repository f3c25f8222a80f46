lumivault_fuzzer(fuzz_acceltext SOURCES ${CMAKE_CURRENT_LIST_DIR}/acceltext.cpp DEPS platform_core)

lumivault_fuzzer(fuzz_trashinfo SOURCES ${CMAKE_CURRENT_LIST_DIR}/trashinfo.cpp DEPS platform_core)

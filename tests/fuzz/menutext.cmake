lumivault_fuzzer(fuzz_menutext SOURCES ${CMAKE_CURRENT_LIST_DIR}/menutext.cpp DEPS platform_core)

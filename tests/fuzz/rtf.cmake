lumivault_fuzzer(fuzz_rtf SOURCES ${CMAKE_CURRENT_LIST_DIR}/rtf.cpp DEPS platform_uihost)

lumivault_fuzzer(fuzz_usersettings SOURCES ${CMAKE_CURRENT_LIST_DIR}/usersettings.cpp DEPS src_settings)

lumivault_test(test_core_regularfile SOURCES ${CMAKE_CURRENT_LIST_DIR}/RegularFileTest.cpp DEPS platform_core)

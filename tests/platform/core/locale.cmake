lumivault_test(test_core_locale SOURCES ${CMAKE_CURRENT_LIST_DIR}/LocaleTest.cpp DEPS platform_core)

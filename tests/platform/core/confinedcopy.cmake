lumivault_test(test_core_confinedcopy SOURCES ${CMAKE_CURRENT_LIST_DIR}/ConfinedCopyTest.cpp DEPS platform_core)

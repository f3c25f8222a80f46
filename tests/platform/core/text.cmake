lumivault_test(test_core_text SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CStringTest.cpp
  DEPS platform_core)

lumivault_test(test_core_privatefolder
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PrivateFolderTest.cpp
  DEPS platform_core)

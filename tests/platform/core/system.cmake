lumivault_test(test_core_system
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SyncTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ThreadsTest.cpp
  DEPS platform_core)

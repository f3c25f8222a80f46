lumivault_test(test_core_objects
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ObjectTest.cpp ${CMAKE_CURRENT_LIST_DIR}/CollectionsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ExceptionsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/FixedBlockPoolTest.cpp
  DEPS platform_core)

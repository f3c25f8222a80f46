lumivault_test(test_common_registry
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/RegistryTest.cpp ${CMAKE_CURRENT_LIST_DIR}/FileNameTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CommonServicesTest.cpp
  DEPS outside_common)

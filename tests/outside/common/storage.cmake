lumivault_test(test_common_storage
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CompressionFileTest.cpp ${CMAKE_CURRENT_LIST_DIR}/FFStorageTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FFDocBaseTest.cpp
  DEPS outside_common)

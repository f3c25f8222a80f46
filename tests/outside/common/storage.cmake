file(GLOB storage_tests CONFIGURE_DEPENDS
     ${CMAKE_CURRENT_LIST_DIR}/CompressionFileTest.cpp ${CMAKE_CURRENT_LIST_DIR}/FF*Test.cpp)
lumivault_test(test_common_storage SOURCES ${storage_tests} DEPS outside_common)

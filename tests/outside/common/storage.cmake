find_package(PkgConfig REQUIRED)
pkg_check_modules(TEST_LIBZIP REQUIRED IMPORTED_TARGET libzip)
lumivault_test(test_common_storage
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CompressionFileTest.cpp ${CMAKE_CURRENT_LIST_DIR}/FFStorageTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FFDocBaseTest.cpp ${CMAKE_CURRENT_LIST_DIR}/CompressionArchiveTest.cpp
  DEPS outside_common PkgConfig::TEST_LIBZIP)

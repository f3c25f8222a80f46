lumivault_test(test_core_filelock SOURCES ${CMAKE_CURRENT_LIST_DIR}/FileLockTest.cpp DEPS platform_core)

lumivault_test(test_core_system
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SyncTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ThreadsTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/FileSystemTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ShellTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/DesktopLaunchTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/ProgramRunTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/MappedFileTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/DirectoryWatcherTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/DrivesTest.cpp
  DEPS platform_core)

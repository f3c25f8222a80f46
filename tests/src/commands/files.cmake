lumivault_test(test_commands_files
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FileCommandsFixture.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CmdItemDeleteTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CmdItemFileTransferTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CmdSubFolderTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CmdRevertRecordTest.cpp
          ${CMAKE_CURRENT_LIST_DIR}/CmdItemCopyTest.cpp
  DEPS src_model)

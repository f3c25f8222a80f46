lumivault_test(test_commands_events
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CmdAlbumEventTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CmdProjectItemUpdateTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CmdItemDocIndexTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CmdItemDateTimeTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CmdItemPathTest.cpp
  DEPS src_model)

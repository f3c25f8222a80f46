lumivault_test(test_commands_properties
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/CmdAlbumItemPropertiesTest.cpp
  DEPS src_model)

# The common library's dialog base: its background and its controls' colours.
lumivault_test(test_common_basedialog
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BaseDialogTest.cpp
  DEPS outside_common)

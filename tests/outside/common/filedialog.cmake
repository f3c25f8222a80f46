# The common library's file dialog, answered through the platform's dialog hook.
lumivault_test(test_common_filedialog
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/FileDialogTest.cpp
  DEPS outside_common)

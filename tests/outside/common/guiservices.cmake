# The common library's strings, fonts, printers and resource pictures.
lumivault_test(test_common_guiservices
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GuiServicesTest.cpp
  DEPS outside_common)

lumivault_test(test_core_text SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CStringTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FormatTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GuidTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GeometryTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OleDateTimeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RandomTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathNamesTest.cpp
  DEPS platform_core)

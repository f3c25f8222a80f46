lumivault_benchmark(bench_autofix SOURCES ${CMAKE_CURRENT_LIST_DIR}/autofix.cpp
  ${CMAKE_SOURCE_DIR}/tests/src/items/ItemFixtures.cpp
  DEPS src_fixphoto src_actions src_model src_settings lumivault_test_folder)

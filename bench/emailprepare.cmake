lumivault_benchmark(bench_emailprepare SOURCES ${CMAKE_CURRENT_LIST_DIR}/emailprepare.cpp
  ${CMAKE_SOURCE_DIR}/tests/src/items/ItemFixtures.cpp
  DEPS src_actions src_model src_settings lumivault_test_folder)

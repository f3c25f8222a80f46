lumivault_benchmark(bench_uploadprepare SOURCES ${CMAKE_CURRENT_LIST_DIR}/uploadprepare.cpp
  ${CMAKE_SOURCE_DIR}/tests/src/items/ItemFixtures.cpp
  DEPS src_actions src_model src_settings lumivault_test_folder lumivault_test_scripted_http)

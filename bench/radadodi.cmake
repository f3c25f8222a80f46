lumivault_benchmark(bench_radadodi SOURCES ${CMAKE_CURRENT_LIST_DIR}/radadodi.cpp
  DEPS src_fixphoto src_model src_settings platform_uihost lumivault_test_folder)

lumivault_benchmark(bench_studio SOURCES ${CMAKE_CURRENT_LIST_DIR}/studio.cpp
  DEPS src_fixphoto src_actions src_model src_settings platform_uihost lumivault_test_folder)

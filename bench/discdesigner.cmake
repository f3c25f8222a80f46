lumivault_benchmark(bench_discdesigner SOURCES ${CMAKE_CURRENT_LIST_DIR}/discdesigner.cpp DEPS src_slideshow src_model
  lumivault_test_folder)

lumivault_benchmark(bench_importpreview SOURCES ${CMAKE_CURRENT_LIST_DIR}/importpreview.cpp DEPS src_model
  lumivault_test_folder)

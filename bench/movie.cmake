lumivault_benchmark(bench_movie SOURCES ${CMAKE_CURRENT_LIST_DIR}/movie.cpp DEPS src_slideshow src_model
  lumivault_test_folder)

lumivault_benchmark(bench_slideshow SOURCES ${CMAKE_CURRENT_LIST_DIR}/slideshow.cpp DEPS src_slideshow src_model
  lumivault_test_folder)

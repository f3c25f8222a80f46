lumivault_benchmark(bench_albumsort SOURCES ${CMAKE_CURRENT_LIST_DIR}/albumsort.cpp DEPS src_model)

lumivault_benchmark(bench_photowell SOURCES ${CMAKE_CURRENT_LIST_DIR}/photowell.cpp DEPS src_views)

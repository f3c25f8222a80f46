lumivault_benchmark(bench_month SOURCES ${CMAKE_CURRENT_LIST_DIR}/month.cpp DEPS src_views)

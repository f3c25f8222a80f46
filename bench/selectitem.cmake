lumivault_benchmark(bench_selectitem SOURCES ${CMAKE_CURRENT_LIST_DIR}/selectitem.cpp DEPS src_views)

lumivault_benchmark(bench_contextbar SOURCES ${CMAKE_CURRENT_LIST_DIR}/contextbar.cpp DEPS src_frame src_views)

lumivault_benchmark(bench_tagtree SOURCES ${CMAKE_CURRENT_LIST_DIR}/tagtree.cpp DEPS src_frame src_views)

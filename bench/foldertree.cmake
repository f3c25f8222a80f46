lumivault_benchmark(bench_foldertree SOURCES ${CMAKE_CURRENT_LIST_DIR}/foldertree.cpp DEPS src_frame src_views)

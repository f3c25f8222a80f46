lumivault_benchmark(bench_datenavigator SOURCES ${CMAKE_CURRENT_LIST_DIR}/datenavigator.cpp DEPS src_frame src_views)

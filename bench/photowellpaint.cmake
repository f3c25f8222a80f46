lumivault_benchmark(bench_photowellpaint SOURCES ${CMAKE_CURRENT_LIST_DIR}/photowellpaint.cpp DEPS src_views)

lumivault_benchmark(bench_photowellmode SOURCES ${CMAKE_CURRENT_LIST_DIR}/photowellmode.cpp DEPS src_views)

lumivault_benchmark(bench_photowellbitmaps SOURCES ${CMAKE_CURRENT_LIST_DIR}/photowellbitmaps.cpp DEPS src_views)

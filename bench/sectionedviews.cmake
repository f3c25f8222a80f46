lumivault_benchmark(bench_sectionedviews SOURCES ${CMAKE_CURRENT_LIST_DIR}/sectionedviews.cpp DEPS src_views)

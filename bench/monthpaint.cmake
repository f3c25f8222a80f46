lumivault_benchmark(bench_monthpaint SOURCES ${CMAKE_CURRENT_LIST_DIR}/monthpaint.cpp DEPS src_views)

lumivault_benchmark(bench_designlibrary SOURCES ${CMAKE_CURRENT_LIST_DIR}/designlibrary.cpp DEPS src_design)

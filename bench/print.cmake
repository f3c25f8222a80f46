lumivault_benchmark(bench_print SOURCES ${CMAKE_CURRENT_LIST_DIR}/print.cpp DEPS src_output)

lumivault_benchmark(bench_dzc SOURCES ${CMAKE_CURRENT_LIST_DIR}/dzc.cpp DEPS src_output)

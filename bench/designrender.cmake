lumivault_benchmark(bench_designrender SOURCES ${CMAKE_CURRENT_LIST_DIR}/designrender.cpp DEPS src_design)

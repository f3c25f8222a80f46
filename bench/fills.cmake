lumivault_benchmark(bench_fills SOURCES ${CMAKE_CURRENT_LIST_DIR}/fills.cpp DEPS src_drawengine)

lumivault_benchmark(bench_drawengine SOURCES ${CMAKE_CURRENT_LIST_DIR}/drawengine.cpp DEPS src_drawengine)

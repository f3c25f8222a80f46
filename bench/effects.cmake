lumivault_benchmark(bench_effects SOURCES ${CMAKE_CURRENT_LIST_DIR}/effects.cpp DEPS src_drawengine)

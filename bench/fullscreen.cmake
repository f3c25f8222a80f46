lumivault_benchmark(bench_fullscreen SOURCES ${CMAKE_CURRENT_LIST_DIR}/fullscreen.cpp DEPS src_output)

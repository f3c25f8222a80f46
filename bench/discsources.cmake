lumivault_benchmark(bench_discsources SOURCES ${CMAKE_CURRENT_LIST_DIR}/discsources.cpp DEPS src_commandtargets)

lumivault_benchmark(bench_movienames SOURCES ${CMAKE_CURRENT_LIST_DIR}/movienames.cpp DEPS src_commandtargets)

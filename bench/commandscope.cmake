lumivault_benchmark(bench_commandscope SOURCES ${CMAKE_CURRENT_LIST_DIR}/commandscope.cpp DEPS src_commandtargets)

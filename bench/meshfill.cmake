lumivault_benchmark(bench_meshfill SOURCES ${CMAKE_CURRENT_LIST_DIR}/meshfill.cpp DEPS src_drawengine)

lumivault_benchmark(bench_actions SOURCES ${CMAKE_CURRENT_LIST_DIR}/actions.cpp DEPS src_actions)

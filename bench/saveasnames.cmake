lumivault_benchmark(bench_saveasnames SOURCES ${CMAKE_CURRENT_LIST_DIR}/saveasnames.cpp DEPS src_model)

lumivault_benchmark(bench_catalogueapply SOURCES ${CMAKE_CURRENT_LIST_DIR}/catalogueapply.cpp DEPS src_model)

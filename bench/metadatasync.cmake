lumivault_benchmark(bench_metadatasync SOURCES ${CMAKE_CURRENT_LIST_DIR}/metadatasync.cpp DEPS src_model)

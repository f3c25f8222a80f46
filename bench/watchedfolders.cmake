lumivault_benchmark(bench_watchedfolders SOURCES ${CMAKE_CURRENT_LIST_DIR}/watchedfolders.cpp DEPS src_model)

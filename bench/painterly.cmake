lumivault_benchmark(bench_painterly SOURCES ${CMAKE_CURRENT_LIST_DIR}/painterly.cpp DEPS src_fixphoto lumivault_test_folder)

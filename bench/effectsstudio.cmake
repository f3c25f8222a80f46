lumivault_benchmark(bench_effectsstudio SOURCES ${CMAKE_CURRENT_LIST_DIR}/effectsstudio.cpp DEPS src_fixphoto)

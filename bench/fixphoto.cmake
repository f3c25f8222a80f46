lumivault_benchmark(bench_fixphoto SOURCES ${CMAKE_CURRENT_LIST_DIR}/fixphoto.cpp DEPS src_fixphoto)

lumivault_benchmark(bench_retouch SOURCES ${CMAKE_CURRENT_LIST_DIR}/retouch.cpp DEPS src_fixphoto)
